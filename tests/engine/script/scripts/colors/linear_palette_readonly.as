// expect: Reference is read-only
void test_assignment_is_refused()
{
	Linear::Palette::Gray.r = 0.5;
}
