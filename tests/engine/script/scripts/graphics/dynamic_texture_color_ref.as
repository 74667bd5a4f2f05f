// The fill colour of DynamicTexture's constructors is an input reference, as every other colour parameter: a Color
// converts to it, and the texture is the one its ColorF makes.

void test_a_color_builds_as_its_colorf()
{
	const DynamicTexture byColor(16, 16, Palette::Blue);
	const DynamicTexture byColorF(16, 16, ColorF(Palette::Blue));
	Test::Assert(byColor.size() == byColorF.size());
	Test::Assert(byColor.isEmpty() == byColorF.isEmpty());
	const DynamicTexture sized(Point(8, 4), Palette::Blue);
	Test::Assert(sized.size() == DynamicTexture(Point(8, 4), ColorF(Palette::Blue)).size());
}
