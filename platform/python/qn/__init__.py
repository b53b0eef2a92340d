"""The platform's base binding module.

It gives the Python types of qnCommon::IBase and of Quillon_4::qnObject (with
one subtype per database class), the platform exception classes, and the test
functions that make and read the out-parameter locations of wrapped calls.
"""
from qn._qnbase import *
