// linked.inc is a symbolic link to ../outside.as.
// expect: linked.inc' is outside the allowed include folders
#include "linked.inc"
void f() {}
