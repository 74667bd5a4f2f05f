// The one-shot clocks are never copied: no opAssign and no copy constructor are registered.
// expect: No appropriate opAssign method found in 'MillisecClock' for value assignment
void f()
{
	MillisecClock a;
	MillisecClock b;
	a = b;
}
