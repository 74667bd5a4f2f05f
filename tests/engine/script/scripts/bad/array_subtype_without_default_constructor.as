// expect: The subtype has no default constructor
void f()
{
	Array<Test::NoDefault> values;
}
