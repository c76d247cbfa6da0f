// Section of Zelvane::C: files and folders.
// Included inside the body of class C (see c.h); not a standalone header.
#ifndef ZELVANE_C_CLASS_BODY
#error "c_files.h is a section of class Zelvane::C; include framework/helpers/c.h instead"
#endif
