// Camera2DParameters presets and records, CameraControl, and a camera's centre, scale and targets.

void ExpectNumbers(const Camera2DParameters& in p, double wheel, double grab)
{
	Test::AssertEq(p.minScale, 1.0 / 128.0);
	Test::AssertEq(p.maxScale, 128.0);
	Test::AssertNear(p.scaleSmoothTime, 0.2, 1e-15);
	Test::AssertNear(p.positionSmoothTime, 0.2, 1e-15);
	Test::AssertEq(p.wheelScaleFactor, wheel);
	Test::AssertEq(p.grabSpeedFactor, grab);
	Test::AssertEq(p.controlScaleFactor, 2.0);
	Test::AssertEq(p.controlSpeedFactor, 400.0);
}

void test_camera_control_bits()
{
	Test::AssertEq(int(CameraControl::None_), 0);
	Test::AssertEq(int(CameraControl::Wheel), 8);
	Test::AssertEq(int(CameraControl::Keyboard), int(CameraControl::WASDKeys) | int(CameraControl::UpDownKeys));
	Test::AssertEq(int(CameraControl::Mouse), 12);
	Test::AssertEq(int(CameraControl::Default), 15);
}

void test_presets()
{
	ExpectNumbers(Camera2DParameters(), 1.125, 4.0);
	ExpectNumbers(Camera2DParameters::Default(), 1.125, 4.0);
	ExpectNumbers(Camera2DParameters::NoControl(), 1.0, 0.0);
	ExpectNumbers(Camera2DParameters::MouseOnly(), 1.125, 4.0);
	ExpectNumbers(Camera2DParameters::KeyboardOnly(), 1.0, 0.0);
	ExpectNumbers(Camera2DParameters::Make(CameraControl::Wheel), 1.125, 0.0);
	ExpectNumbers(Camera2DParameters::Make(CameraControl::RightClick), 1.0, 4.0);
}

void test_records_are_plain_values()
{
	Camera2DParameters p = Camera2DParameters::NoControl();
	p.wheelScaleFactor = 1.5;
	Camera2DParameters q = p;
	Test::AssertEq(q.wheelScaleFactor, 1.5);
	q = Camera2DParameters::Default();
	Test::AssertEq(q.wheelScaleFactor, 1.125);
	Test::AssertEq(p.wheelScaleFactor, 1.5);
}

void test_camera_centre_and_scale()
{
	Camera2D camera(Vec2(100, 50));
	Test::AssertEq(camera.getCenter().x, 100.0);
	Test::AssertEq(camera.getCenter().y, 50.0);
	Test::AssertEq(camera.getTargetCenter().x, 100.0);
	Test::AssertEq(camera.getScale(), 1.0);
	Test::AssertEq(camera.getTargetScale(), 1.0);

	camera.setTargetScale(2);
	Test::AssertEq(camera.getTargetScale(), 2.0);
	Test::AssertEq(camera.getScale(), 1.0);

	camera.setCenter(Vec2(1, 2));
	Test::AssertEq(camera.getCenter().x, 1.0);
	Test::AssertEq(camera.getTargetCenter().x, 100.0);

	camera.jumpTo(Vec2(-3, 4), 0.5);
	Test::AssertEq(camera.getCenter().x, -3.0);
	Test::AssertEq(camera.getTargetCenter().y, 4.0);
	Test::AssertEq(camera.getScale(), 0.5);
	Test::AssertEq(camera.getTargetScale(), 0.5);
}

void test_camera_copies_and_updates()
{
	Camera2D a(Vec2(0, 0), 1.0, CameraControl::None_);
	a.setTargetCenter(Vec2(10, 0));
	Camera2D b(a);
	for (int i = 0; i < 60; ++i)
	{
		a.update(1.0 / 60.0, Vec2(640, 480));
	}
	Test::Assert(a.getCenter().x > 5.0, "the centre moves towards its target");
	Test::Assert(a.getCenter().x <= 10.0);
	Test::AssertEq(b.getCenter().x, 0.0);
	// The defaults of update and getRegion come from the scene and the render target.
	b.update();
	a.draw();
	Camera2D c(Vec2(1, 1), 2.0, Camera2DParameters::KeyboardOnly());
	Test::AssertEq(c.getScale(), 2.0);
}
