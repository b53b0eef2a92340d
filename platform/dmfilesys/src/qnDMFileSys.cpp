// The stub plug-in module that the test driver may load: by design it exports
// no entry and loading it does nothing. This unit is its whole content.
