// expect: is outside the allowed include folders
#include "../outside.as"
void f() {}
