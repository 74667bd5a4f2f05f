// DynamicTexture and VideoTexture without a device: the headless renderer makes no texture, so every handle is empty
// and every fill refuses; a video still opens and keeps its time.

const String Clip = "videoclips/index32.avi";

void test_dynamic_textures_without_a_device_are_empty()
{
	DynamicTexture d;
	Test::Assert(d.isEmpty() && !d);
	Test::Assert(!d.fill(Palette::Red));
	Test::Assert(!d.fillRegion(Palette::Red, Rect(0, 0, 1, 1)));
	Test::Assert(!d.fillRegion(Image(4, 4), Rect(0, 0, 1, 1)));
	Test::Assert(!d.fillRegionIfNotBusy(Image(4, 4), Rect(0, 0, 1, 1)));
	DynamicTexture sized(16, 16, ColorF(Palette::Blue));
	Test::Assert(sized.isEmpty());
	DynamicTexture zero(0, 16);
	Test::Assert(zero.isEmpty());
	DynamicTexture point(Point(4, 4), TextureFormat::R8G8B8A8_Unorm_SRGB, TextureDesc::Mipped);
	Test::Assert(point.isEmpty());
	Test::Assert(d == Texture());
	DynamicTexture copy = d;
	copy.swap(d);
	copy = d;
	copy.release();
	Test::Assert(copy.isEmpty());
	Test::AssertText(d.region(2, 3), Test::Format(Texture().region(2, 3)));
}

void test_a_video_keeps_its_time_without_a_device()
{
	VideoTexture v(Clip);
	Test::AssertEq(v.lengthSec(), 3.0);
	Test::Assert(v.isLoop());
	Test::Assert(v.isEmpty() && !v, "no frame texture on the headless renderer");
	v.advance(3.25);
	Test::AssertEq(v.posSec(), 0.25);
	VideoTexture once(Clip, Loop::No);
	Test::Assert(!once.isLoop());
	once.advance(3.25);
	Test::AssertEq(once.posSec(), 3.0);
	once.setPosSec(-1);
	Test::AssertEq(once.posSec(), 0);
	once.setPosSec(8);
	Test::AssertEq(once.posSec(), 3.0);
	once.reset();
	Test::AssertEq(once.posSec(), 0);
}

void test_copies_share_one_playback_until_released()
{
	VideoTexture a(Clip);
	VideoTexture b = a;
	a.advance(1.0);
	Test::AssertEq(b.posSec(), 1.0);
	a.release();
	Test::AssertEq(a.lengthSec(), 0);
	b.advance(0.5);
	Test::AssertEq(b.posSec(), 1.5);
	VideoTexture c;
	c = b;
	c.swap(a);
	Test::AssertEq(a.posSec(), 1.5);
	Test::AssertEq(c.lengthSec(), 0);
}

void test_a_missing_or_default_video_is_empty()
{
	VideoTexture none;
	Test::Assert(!none && none.isEmpty());
	Test::AssertEq(none.lengthSec(), 0);
	none.advance(1);
	Test::AssertEq(none.posSec(), 0);
	VideoTexture missing(Clip + ".missing");
	Test::Assert(missing.isEmpty());
	Test::AssertEq(missing.lengthSec(), 0);
	missing.setPosSec(2);
	Test::AssertEq(missing.posSec(), 0);
	Texture frame = missing;
	Test::Assert(frame.isEmpty());
	Test::Assert(missing.getTexture() == Texture());
}
