// timeout-ms: 200
// expect-timeout
void test_endless_loop()
{
	while (true) {}
}
