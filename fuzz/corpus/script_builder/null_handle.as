class Node
{
	int value = 0;
}

// expect-exception: Null pointer access
void test_null_handle()
{
	Node@ node;
	node.value = 1;
}
