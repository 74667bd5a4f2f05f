#pragma once
// A headless engine object whose script component the tests drive, and small helpers around it.
#include <angelscript.h>
#include <cstdio>
#include <cstring>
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

	/// The bytes of a value in hex, for failure messages.
	template <class Type>
	[[nodiscard]] std::string BytesHex(const Type& value)
	{
		std::string text;
		const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
		for (std::size_t i = 0; i < sizeof(Type); ++i)
		{
			char digits[3];
			std::snprintf(digits, sizeof(digits), "%02x", bytes[i]);
			text += digits;
		}
		return text;
	}

	/// Whether a script's result has the same bytes as the engine's (results must cross bit for bit).
	template <class Type>
	[[nodiscard]] ::testing::AssertionResult SameBytes(const Type& a, const Type& b)
	{
		if (std::memcmp(&a, &b, sizeof(Type)) == 0)
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure() << BytesHex(a) << " where " << BytesHex(b);
	}
}

#define EXPECT_SAME_BYTES(a, b) EXPECT_TRUE(::vlk::test::SameBytes(a, b)) << #a

namespace vlk::test
{
}
