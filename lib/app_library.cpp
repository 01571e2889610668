// The shared library needs one translation unit of its own; every layer is an object library.
