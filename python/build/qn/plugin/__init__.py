"""The platform's plug-in interfaces: data management, libraries, access,
locking, version control, values and script engines.

"qn" comes first: its types are the bases of these, and its exception classes
are the ones platform errors are raised as.
"""
import qn
from qn.plugin._plugin import *
