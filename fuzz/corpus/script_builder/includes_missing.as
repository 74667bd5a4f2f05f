#include "a.as"
#include "missing.as"
