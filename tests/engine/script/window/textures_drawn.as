// Textures, regions, textured shapes, dynamic and video textures drawn on the OpenGL renderer and read back from the
// frame. Every case starts a frame on black; a read runs the draws made so far, so a fill after it cannot change them.

const Color Black(0, 0, 0);
const Color Red(255, 0, 0);
const Color Green(0, 255, 0);
const Color Blue(0, 0, 255);
const Color White(255, 255, 255);
const Color NullYellow(255, 255, 0);

void NewFrame()
{
	Scene::SetBackground(ColorF(0, 0, 0));
	System::Update();
}

void Expect(int32 x, int32 y, const Color& in expected, const String& in what)
{
	const Color read = Test::FramePixel(x, y);
	Test::Assert(read == expected, what + " at " + Test::Format(Point(x, y)) + ": " + Test::Format(read) +
		" instead of " + Test::Format(expected));
}

/// 64 x 16: four 16-pixel stripes, green, red, blue and white from the left.
Texture Stripes()
{
	Image image(64, 16, Green);
	for (uint32 y = 0; y < 16; ++y)
	{
		for (uint32 x = 16; x < 64; ++x)
		{
			image[x, y] = (x < 32) ? Red : ((x < 48) ? Blue : White);
		}
	}
	return Texture(image);
}

void test_a_texture_draws_and_a_copy_outlives_release()
{
	NewFrame();
	Texture t(Image(256, 128, Red));
	TextureRegion whole = t;
	Test::AssertText(whole.size, "(256, 128)");
	Test::Assert(whole.uvRect.left == 0 && whole.uvRect.top == 0 && whole.uvRect.right == 1 && whole.uvRect.bottom == 1);
	t.draw(10, 10);
	Expect(20, 20, Red, "the texture");
	Expect(5, 5, Black, "outside it");
	Texture copy = t;
	t.release();
	Test::Assert(t.isEmpty() && !copy.isEmpty());
	copy.draw(300, 10);
	t.draw(300, 200);
	Expect(310, 20, Red, "the copy");
	Expect(305, 205, NullYellow, "the released handle draws the null texture");

	// The shapes hold the texture too: assigning one to itself keeps it, with no other owner left.
	TextureRegion region = copy;
	TexturedQuad quad = Quad(RectF(0, 0, 16, 16))(copy);
	TexturedCircle circle = Circle(8, 8, 8)(copy);
	TexturedRoundRect rounded = RoundRect(0, 0, 16, 16, 2)(copy);
	copy.release();
	region = region;
	quad = quad;
	circle = circle;
	rounded = rounded;
	region.draw(0, 300);
	quad.draw(300, 300);
	circle.draw(408, 308);
	rounded.draw(500, 300);
	Expect(100, 350, Red, "the region's own share");
	Expect(308, 308, Red, "the quad's own share");
	Expect(408, 308, Red, "the circle's own share");
	Expect(508, 308, Red, "the rounded rectangle's own share");
}

void test_regions_cut_and_change_the_texture()
{
	NewFrame();
	Texture t = Stripes();
	t(16, 0, 16, 16).draw(0, 0);
	t.uv(0.5, 0, 0.25, 1).draw(20, 0);
	t.mirrored().draw(40, 0);
	t(RectF(48, 0, 16, 16)).scaled(2).draw(120, 0);
	t.flipped().draw(200, 0);
	Expect(8, 8, Red, "the second stripe");
	Expect(28, 8, Blue, "the third stripe by its UV");
	Expect(48, 8, White, "mirrored: the last stripe first");
	Expect(100, 8, Green, "mirrored: the first stripe last");
	Expect(150, 30, White, "scaled twice");
	Test::AssertText(t(RectF(48, 0, 16, 16)).scaled(2).region(), "(0, 0, 32, 32)");
	Expect(204, 8, Green, "flipped keeps left and right");

	TextureRegion r = t(0, 0, 16, 16);
	r.texture = Texture(Image(4, 4, Blue));
	r.draw(0, 40);
	Expect(8, 48, Blue, "a region whose texture was replaced");
	TextureRegion clipped = t;
	const RectF drawn = clipped.drawClipped(0, 80, RectF(20, 80, 20, 16));
	Test::AssertText(drawn, "(20, 80, 20, 16)");
	Expect(10, 88, Black, "clipped away");
	Expect(24, 88, Red, "inside the clip");
}

void test_textured_shapes_map_their_uv_rectangle()
{
	NewFrame();
	Texture t = Stripes();
	TexturedQuad q = Quad(RectF(0, 0, 64, 16))(t);
	Test::AssertText(q.center, "(32, 8)");
	q.draw(0, 100);
	Expect(8, 108, Green, "quad, left");
	Expect(56, 108, White, "quad, right");
	t.rotated(Math::Pi).draw(400, 0);
	Expect(408, 8, White, "turned half round");

	TexturedCircle middle(t, 0.25, 0, 0.75, 1, Circle(300, 300, 40));
	middle.draw();
	Expect(265, 300, Red, "the middle half's left");
	Expect(335, 300, Blue, "the middle half's right");
	Circle(100, 300, 40)(t).draw();
	Expect(65, 300, Green, "the whole texture's left");
	Expect(135, 300, White, "the whole texture's right");
	Expect(62, 262, Black, "outside the circle");

	TexturedRoundRect rr = t.rounded(0, 0, 64, 16, 4);
	rr.draw(200, 100);
	Expect(208, 108, Green, "rounded rectangle");
	Expect(200, 100, Black, "its rounded corner");
	rr.drawAt(232, 208);
	Expect(260, 208, White, "centred");
}

void test_dynamic_texture_fills_by_colour_image_and_region()
{
	NewFrame();
	DynamicTexture d(32, 32, ColorF(0, 0, 1));
	d.draw(0, 0);
	Expect(16, 16, Blue, "created blue");
	Test::Assert(d.fill(Image(32, 32, Red)));
	d.draw(0, 0);
	Expect(16, 16, Red, "filled from an image");
	Test::Assert(!d.fill(Image(31, 32, Green)), "one pixel narrower");
	d.draw(0, 0);
	Expect(16, 16, Red, "the refused fill left the pixels");
	Test::Assert(d.fillRegion(ColorF(0, 1, 0), Rect(0, 0, 16, 32)));
	Test::Assert(d.fillRegion(Image(32, 32, Blue), Rect(16, 0, 16, 16)));
	Test::Assert(!d.fillRegion(Image(32, 32, Blue), Rect(16, 0, 17, 16)), "past the texture");
	d.draw(0, 0);
	Expect(8, 24, Green, "the colour region");
	Expect(24, 8, Blue, "the image region");
	Expect(24, 24, Red, "outside both regions");
	DynamicTexture copy = d;
	Test::Assert(d.fill(ColorF(1, 1, 1)), "a fill through one copy");
	Test::Assert(d == d(0, 0, 4, 4).texture, "a region cut from it holds its texture");
	d.release();
	Test::Assert(d.isEmpty());
	copy.draw(100, 0);
	Expect(116, 16, White, "the other copy, after the first one's release");

	DynamicTexture empty;
	Test::Assert(!empty.fill(ColorF(1, 0, 0)));
	Test::Assert(empty.fill(Image(8, 8, Red)), "an empty handle becomes the image's texture");
	Test::AssertText(empty.size(), "(8, 8)");
	empty.draw(200, 0);
	Expect(204, 4, Red, "the texture made by a fill");

	// Never drawn, so never busy.
	DynamicTexture idle(8, 8, ColorF(0, 0, 1));
	Test::Assert(idle.fillIfNotBusy(Image(8, 8, Green)));
	Test::Assert(idle.fillRegionIfNotBusy(Image(8, 8, Red), Rect(0, 0, 8, 4)));
	idle.draw(300, 0);
	Expect(304, 2, Red, "the region filled while not busy");
	Expect(304, 6, Green, "the image filled while not busy");

	Test::Assert(DynamicTexture(0, 16).isEmpty());
	Test::Assert(DynamicTexture(0x80000000, 16, ColorF(1, 0, 0)).isEmpty(), "a width past the signed 32-bit range");
	Test::Assert(DynamicTexture(Image(4, 4, Red), TextureDesc::Mipped).hasMipMap());
	Test::Assert(!DynamicTexture(Point(4, 4)).hasMipMap());
}

Color IndexFrame(int n)
{
	return Color((n * 7) % 256, n, 128);
}

void test_a_video_plays_into_its_texture()
{
	NewFrame();
	VideoTexture v("videoclips/index32.avi");
	Test::Assert(v && !v.isEmpty());
	Test::AssertText(v.size(), "(64, 48)");
	Test::AssertEq(v.lengthSec(), 3.0);
	v.draw(0, 0);
	Expect(10, 10, IndexFrame(0), "the first frame");
	v.setPosSec(1.0);
	Expect(10, 10, IndexFrame(0), "a new position shows at the next advance");
	v.advance(0);
	v.draw(0, 0);
	Expect(10, 10, IndexFrame(32), "one second in");

	VideoTexture w = v;
	w.reset();
	Test::AssertEq(v.posSec(), 0);
	v.draw(100, 0);
	Expect(110, 10, IndexFrame(0), "reset through the other copy");

	v.release();
	Test::Assert(v.isEmpty());
	w.setPosSec(2.0);
	w.advance(0);
	w.draw(200, 0);
	v.draw(300, 0);
	Expect(210, 10, IndexFrame(64), "the copy plays on after release");
	Expect(305, 5, NullYellow, "the released one draws the null texture");

	w.drawAtClipped(Vec2(432, 24), RectF(400, 0, 32, 48));
	Expect(410, 10, IndexFrame(64), "clipped without a colour: untinted");
	Expect(450, 10, Black, "clipped away");
	TextureRegion part = w(0, 0, 8, 8);
	part.draw(0, 100);
	Expect(4, 104, IndexFrame(64), "a region of the frame shown");
	Texture frame = w;
	Test::Assert(frame == w.getTexture());
}
