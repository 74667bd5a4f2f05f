// A Transformer2D lives exactly as long as its variable: scripts can take no handle of it.
// expect: Object handle is not supported for this type

void test_handle_fails_to_build()
{
	Transformer2D@ t = Transformer2D(Mat3x2::Scale(2));
}
