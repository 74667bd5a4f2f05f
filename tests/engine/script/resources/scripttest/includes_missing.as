// An embedded script that includes a file: includes are read from disk only.
#include "not_on_disk.as"
void f() {}
