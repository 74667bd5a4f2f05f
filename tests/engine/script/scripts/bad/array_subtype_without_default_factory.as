// expect: [error] Array(0): The subtype has no default factory
class OnlyWithValue
{
	OnlyWithValue(int v) {}
}

void f()
{
	Array<OnlyWithValue> values;
}
