// expect: undeclared_name.as(4): No matching symbol 'missing'
void test_undeclared()
{
	int a = missing;
}
