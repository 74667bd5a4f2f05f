// Nor is a one-shot clock made from another.
// expect: No matching signatures to 'RDTSCClock(RDTSCClock)'
void f()
{
	RDTSCClock a;
	RDTSCClock b(a);
}
