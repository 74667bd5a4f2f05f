// expect: The subtype has no default constructor
void f()
{
	Optional<Test::NoDefault> value;
}
