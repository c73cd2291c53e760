// The file the tests' precompiled GoogleTest header is built with.
