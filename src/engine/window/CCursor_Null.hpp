// velkor: internal
#pragma once
#include "engine/window/IVelkorCursor.hpp"

namespace vlk
{
	/// Headless cursor: a zero state, identity transforms, and nothing to move or show.
	class CCursor_Null : public IVelkorCursor
	{
	public:
		void init() override {}

		void update() override {}

		[[nodiscard]] const CursorState& getState() const override { return m_state; }

		void SetPos(const Point&) override {}

		[[nodiscard]] const Mat3x2& getLocalTransform() const override { return m_identity; }

		[[nodiscard]] const Mat3x2& getCameraTransform() const override { return m_identity; }

		[[nodiscard]] const Mat3x2& getScreenTransform() const override { return m_identity; }

		void setLocalTransform(const Mat3x2&) override {}

		void setCameraTransform(const Mat3x2&) override {}

		void setScreenTransform(const Mat3x2&) override {}

		// Stays false even after ClipToWindow(true), which stores nothing.
		[[nodiscard]] bool IsClippedToWindow() const override { return false; }

		void ClipToWindow(bool) override {}

		void SetDefaultStyle(CursorStyle) override {}

		void requestCustomStyle(StringView) override {}

		void RequestStyle(CursorStyle) override {}

		// Reports success although nothing is stored, so code that checks the result carries on as
		// it would after a real registration.
		bool registerCursor(StringView, const Image&, const Point&) override { return true; }

		void onMouseMove(const Point&) override {}

		void applyCursor() override {}

		void publishMainThreadState() override {}

	private:
		// Not written by any method here, so the reference from getState keeps showing the default
		// state.
		CursorState m_state;

		// Backs all three transform getters, which hand out references to this one member. The
		// setters drop their argument, so a matrix that was set is not read back.
		Mat3x2 m_identity = Mat3x2::Identity();
	};
}
