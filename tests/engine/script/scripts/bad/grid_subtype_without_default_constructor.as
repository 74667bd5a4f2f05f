// expect: [error] array(0): The subtype has no default constructor
void f()
{
	Grid<Test::NoDefault> cells;
}
