#!/bin/velkor
namespace N { [m] class C { [p] int x; [q] int get() const { return x; } } }
#if A
#if B
x
#endif
#endif
#endif
enum E { A }
interface I {}
int v = 1;
