// A script for example-script-run: three frames of a growing circle, then a line on standard output.
void Main()
{
	int frames = 0;
	while (frames < 3 && System::Update())
	{
		++frames;
		Circle(Scene::Center(), 40 + 20 * frames).draw(Palette::Orange);
	}
	WriteLine((frames == 3) ? "sample.as: 3 frames drawn" : "sample.as: the window closed early");
}
