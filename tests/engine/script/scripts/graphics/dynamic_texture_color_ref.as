// The colour of DynamicTexture's constructors is a plain const reference, not "in": a Color, which would need a
// converted temporary, does not match (a ColorF does).
// expect: No matching signatures to 'DynamicTexture(const int, const int, const Color&)'

void test_a_color_does_not_build()
{
	DynamicTexture d(16, 16, Palette::Blue);
}
