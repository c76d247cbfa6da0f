// Section of Zelvane::C: debug measuring and listing.
// Included inside the body of class C (see c.h); not a standalone header.
#ifndef ZELVANE_C_CLASS_BODY
#error "c_debug.h is a section of class Zelvane::C; include framework/helpers/c.h instead"
#endif
