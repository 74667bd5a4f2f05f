#pragma once
// The recording render doubles with the drawing font component in slot 8, started as the engine starts it.
#include <memory>
#include <gtest/gtest.h>
#include "engine/core/Error.hpp"
#include "engine/font/CFont.hpp"
#include "engine/text/TextCodec.hpp"
#include "../../support/RenderDoubles.hpp"

namespace vlk::test
{
	class FontDrawEngine
	{
	public:
		/// `start` false leaves the component's init to the test.
		explicit FontDrawEngine(const bool start = true)
			: m_engine{ [](VelkorEngine::FactoryTable& table) {
				  table[IVelkorFont::EngineSlot] = []() -> IVelkorComponent* {
					  return static_cast<IVelkorFont*>(new CFont);
				  };
			  } }
		{
			if (!start)
			{
				return;
			}
			try
			{
				font().init();
			}
			catch (const Error& error)
			{
				ADD_FAILURE() << "font init: " << TextCodec::EncodeUTF8(error.what());
				throw;
			}
		}

		[[nodiscard]] CFont& font() const { return static_cast<CFont&>(*VELKOR_ENGINE(Font)); }

		[[nodiscard]] LoggingRenderer2D& renderer2D() const { return m_engine.renderer2D(); }

		[[nodiscard]] FakeTexture& textures() const { return m_engine.textures(); }

		[[nodiscard]] CountingAssetMonitor& monitor() const { return m_engine.monitor(); }

		[[nodiscard]] FakeShader& shaders() const { return m_engine.shaders(); }

	private:
		RenderTestEngine m_engine;
	};
}
