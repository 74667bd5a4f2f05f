#include "a.as"
#include "outside.as"
int f() { return a() + b(); }
