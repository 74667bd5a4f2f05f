// expect: Reference is read-only
// A palette constant is the engine's own storage: scripts read it, never write it.
void test_assignment_is_refused()
{
	Palette::Gray = Color(1, 2, 3);
}
