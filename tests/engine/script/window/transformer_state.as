// Transformer2D scopes on a real window: what each factory pushes or sets on the local and camera transforms and on
// the cursor, and that the end of each scope puts back what was there before.

Mat3x2 Local() { return Graphics2D::GetLocalTransform(); }

Mat3x2 Camera() { return Graphics2D::GetCameraTransform(); }

void test_a_push_lasts_for_its_scope()
{
	{
		Transformer2D t(Mat3x2::Translate(10, 20));
		Test::Assert(Local() == Mat3x2::Translate(10, 20));
		Test::Assert(Camera() == Mat3x2::Identity());
	}
	Test::Assert(Local() == Mat3x2::Identity());
}

void test_nested_pushes_apply_the_inner_matrix_first()
{
	{
		Transformer2D outer(Mat3x2::Scale(2));
		{
			Transformer2D inner(Mat3x2::Translate(10, 20));
			// Inner first, then outer: the translation is scaled too.
			Test::Assert(Local() == Mat3x2::Translate(10, 20) * Mat3x2::Scale(2));
			Test::AssertText(Local().transformPoint(Vec2(1, 1)), "(22, 42)");
		}
		Test::Assert(Local() == Mat3x2::Scale(2));
	}
	Test::Assert(Local() == Mat3x2::Identity());
}

void test_a_set_replaces_and_restores()
{
	Transformer2D outer(Mat3x2::Scale(2));
	{
		Transformer2D set(Mat3x2::Translate(5, 6), TransformCursor::No, Transformer2D::Target::SetLocal);
		Test::Assert(Local() == Mat3x2::Translate(5, 6));
	}
	Test::Assert(Local() == Mat3x2::Scale(2));
}

void test_camera_targets_leave_the_local_transform()
{
	{
		Transformer2D push(Mat3x2::Scale(3), TransformCursor::No, Transformer2D::Target::PushCamera);
		Test::Assert(Camera() == Mat3x2::Scale(3));
		Test::Assert(Local() == Mat3x2::Identity());
		{
			Transformer2D again(Mat3x2::Translate(1, 2), Transformer2D::Target::PushCamera);
			Test::Assert(Camera() == Mat3x2::Translate(1, 2) * Mat3x2::Scale(3));
			Transformer2D set(Mat3x2::Translate(7, 8), TransformCursor::No, Transformer2D::Target::SetCamera);
			Test::Assert(Camera() == Mat3x2::Translate(7, 8));
		}
		// Two guards of one scope end in reverse order: the set first, then the push under it.
		Test::Assert(Camera() == Mat3x2::Scale(3));
	}
	Test::Assert(Camera() == Mat3x2::Identity());
}

void test_the_default_factory_changes_and_restores_nothing()
{
	Transformer2D outer(Mat3x2::Scale(2));
	{
		Transformer2D nothing;
		Test::Assert(Local() == Mat3x2::Scale(2));
		auto alsoNothing = Transformer2D();
		Test::Assert(Local() == Mat3x2::Scale(2));
	}
	Test::Assert(Local() == Mat3x2::Scale(2));
}

void test_the_cursor_follows_only_when_asked()
{
	const Vec2 before = Cursor::PosF();
	{
		Transformer2D t(Mat3x2::Translate(10, 20));
		Test::Assert(Cursor::PosF() == before);
	}
	{
		// The two-argument form transforms the cursor as well.
		Transformer2D t(Mat3x2::Translate(10, 20), Transformer2D::Target::PushLocal);
		Test::Assert(Cursor::PosF() == before - Vec2(10, 20));
	}
	Test::Assert(Cursor::PosF() == before);
	{
		Transformer2D t(Mat3x2::Translate(10, 20), TransformCursor::Yes);
		Test::Assert(Cursor::PosF() == before - Vec2(10, 20));
	}
	{
		// A cursor matrix of its own.
		Transformer2D t(Mat3x2::Translate(10, 20), Mat3x2::Translate(-4, 0));
		Test::Assert(Local() == Mat3x2::Translate(10, 20));
		Test::Assert(Cursor::PosF() == before + Vec2(4, 0));
	}
	{
		Transformer2D t(Mat3x2::Scale(2), Mat3x2::Scale(4), Transformer2D::Target::PushCamera);
		Test::Assert(Camera() == Mat3x2::Scale(2));
		Test::Assert(Cursor::PosF() == before / 4);
	}
	Test::Assert(Cursor::PosF() == before);
	Test::Assert(Local() == Mat3x2::Identity() && Camera() == Mat3x2::Identity());
}

void test_a_caught_exception_restores_the_scope()
{
	try
	{
		Transformer2D t(Mat3x2::Translate(10, 20));
		Transformer2D c(Mat3x2::Scale(2), Transformer2D::Target::PushCamera);
		Test::ThrowOutOfRange();
	}
	catch
	{
		Test::Assert(Local() == Mat3x2::Identity());
		Test::Assert(Camera() == Mat3x2::Identity());
	}
	Test::Assert(Local() == Mat3x2::Identity());
}

void scopeAndReturnEarly(int n)
{
	Transformer2D t(Mat3x2::Translate(n, 0));
	if (n > 0)
	{
		scopeAndReturnEarly(n - 1);
		return;
	}
	// Three levels deep: 3 + 2 + 1 + 0.
	Test::AssertEq(Local()._31, 6.0);
}

void test_early_returns_and_recursion_unwind_every_scope()
{
	scopeAndReturnEarly(3);
	Test::Assert(Local() == Mat3x2::Identity());
	for (int i = 0; i < 3; ++i)
	{
		Transformer2D t(Mat3x2::Translate(1, 0));
		Test::AssertEq(Local()._31, 1.0);
		if (i == 1)
		{
			break;
		}
	}
	Test::Assert(Local() == Mat3x2::Identity());
}

void test_camera_transformer_maps_the_centre_to_the_middle()
{
	const Point size = Graphics2D::GetRenderTargetSize();
	Camera2D camera(Vec2(100, 50), 2.0, CameraControl::None_);
	{
		auto t = camera.createTransformer();
		Test::Assert(Camera() == camera.getMat3x2());
		Test::Assert(Camera() == Mat3x2::Scale(2) * Mat3x2::Translate(size.x * 0.5 - 200, size.y * 0.5 - 100));
		Test::AssertText(Camera().transformPoint(Vec2(100, 50)), Test::Format(Vec2(size.x * 0.5, size.y * 0.5)));
		Test::Assert(Local() == Mat3x2::Identity());
	}
	Test::Assert(Camera() == Mat3x2::Identity());
}

void test_camera_transformer_transforms_the_cursor()
{
	const Vec2 before = Cursor::PosF();
	Camera2D camera(Vec2(0, 0), 1.0, CameraControl::None_);
	const Mat3x2 m = camera.getMat3x2();
	{
		auto t = camera.createTransformer();
		Vec2 raw = before;
		const Vec2 expected = m.inverse().transformPoint(raw);
		Test::AssertNear(Cursor::PosF().x, expected.x, 1e-3);
		Test::AssertNear(Cursor::PosF().y, expected.y, 1e-3);
		Test::Assert(!(Cursor::PosF() == before));
	}
	Test::Assert(Cursor::PosF() == before);
}
