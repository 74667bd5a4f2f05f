// velkor: internal
#pragma once
// The library's generic-call wrappers (WRAP_FN, WRAP_MFN, WRAP_OBJ_LAST and their _PR forms), header-only. Only for
// declarations that the native x86-64 calls get wrong: plain values above 16 bytes passed by value as arguments,
// and LineStyleParameters returned by value; everything else is bound natively.
#include <angelscript.h>
#include <angelscript/aswrappedcall.h>
