// expect: Script file '/etc/passwd' is outside the allowed include folders
#include "/etc/passwd"
void f() {}
