// expect: syntax_error.as(7): Expected expression value
int f()
{
	int a = 1;


	int b = a + ;
	return a + b;
}
