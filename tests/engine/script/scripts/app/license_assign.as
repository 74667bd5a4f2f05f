// A LicenseInfo is not assignable: two values must never share one string buffer.
// expect: No appropriate opAssign method found in 'LicenseInfo' for value assignment

void test_assignment_fails_to_build()
{
	LicenseInfo a;
	LicenseInfo b;
	b = a;
}
