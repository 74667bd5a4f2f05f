// Lies outside the folder of the scripts in bad/, which may not include it.
void test_outside_is_an_ordinary_script()
{
	Test::Assert(true);
}
