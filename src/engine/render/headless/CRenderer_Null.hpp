#pragma once
#include "engine/render/IVelkorRenderer.hpp"

namespace vlk
{
	/// Headless renderer: no device; every query returns the fixed headless values.
	class CRenderer_Null : public IVelkorRenderer
	{
	public:
		[[nodiscard]] uint8 rendererKind() const override { return 1; }

		void init() override {}

		[[nodiscard]] StringView getName() const override { return U"Null"; }

		void beginFrame() override {}

		void flush() override {}

		bool present() override { return true; }

		void SetVSyncEnabled(bool) override {}

		[[nodiscard]] bool IsVSyncEnabled() const override { return false; }

		bool requestCapture() override { return false; }

		/// One empty image, made on first use.
		[[nodiscard]] const Image& capturedImage() const override;

		void SetResizeMode(ResizeMode) override {}

		[[nodiscard]] ResizeMode GetResizeMode() const override { return ResizeMode::Virtual; }

		void Resize(const Point&) override {}

		[[nodiscard]] Point sceneBufferSize() const override { return Point{ 0, 0 }; }

		void SetSceneTextureFilter(TextureFilter) override {}

		[[nodiscard]] TextureFilter GetSceneTextureFilter() const override { return TextureFilter::Linear; }

		void SetBackground(const ColorF&) override {}

		[[nodiscard]] const ColorF& GetBackground() const override { return detail::DefaultBackgroundColor; }

		void SetLetterbox(const ColorF&) override {}

		[[nodiscard]] const ColorF& GetLetterBox() const override { return detail::DefaultLetterboxColor; }

		[[nodiscard]] LetterboxComposition getLetterboxComposition() const override { return LetterboxComposition{}; }

		void updateSceneSize() override {}
	};
}
