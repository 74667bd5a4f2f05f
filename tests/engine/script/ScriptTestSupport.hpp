#pragma once
// A headless engine object whose script component the tests drive, and small helpers around it.
#include <angelscript.h>
#include <fstream>
#include <memory>
#include <string>
#include <gtest/gtest.h>
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/script/CScript.hpp"
#include "engine/script/Script.hpp"
#include "engine/script/ScriptModule.hpp"
#include "engine/text/TextCodec.hpp"
#include "support/TempFolder.hpp"

namespace vlk::test
{
	class ScriptEngineTest : public ::testing::Test
	{
	protected:
		void SetUp() override { m_engine = std::make_unique<VelkorEngine>(detail::MakeFactoryTable(1)); }

		void TearDown() override
		{
			host().shutdown();
			m_engine.reset();
		}

		[[nodiscard]] static CScript& host() { return static_cast<CScript&>(*VELKOR_ENGINE(Script)); }

		[[nodiscard]] static AngelScript::asIScriptEngine* scriptEngine() { return host().getEngine(); }

		std::unique_ptr<VelkorEngine> m_engine;
	};

	[[nodiscard]] inline std::string Joined(const Array<String>& lines)
	{
		std::string text;
		for (const String& line : lines)
		{
			text += line.toUTF8() + "\n";
		}
		return text;
	}

	[[nodiscard]] inline String U32(const std::string& text) { return TextCodec::DecodeUTF8(text); }
}
