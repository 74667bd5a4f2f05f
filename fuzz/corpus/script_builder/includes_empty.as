#include "empty.as"
