// expect: Failed to open script file '
#include "no_such_file.as"
void f() {}
