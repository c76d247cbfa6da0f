// Section of Zelvane::C: text, number and time formatting.
// Included inside the body of class C (see c.h); not a standalone header.
#ifndef ZELVANE_C_CLASS_BODY
#error "c_text.h is a section of class Zelvane::C; include framework/helpers/c.h instead"
#endif
