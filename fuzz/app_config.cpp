// replay-area: app
// fuzz-links: hovrix_core
// Hovrix's settings text: the members AppConfig takes from the parsed document stay within their ranges, and the
// document it writes back gives the same members again.
#include <cmath>
#include "FuzzTarget.hpp"
#include "app/core/AppConfig.hpp"
#include "engine/text/JSON.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	bool InRange(const Tarnwick::EditableParameter& volume)
	{
		return std::isfinite(volume.value) && (volume.min <= volume.value) && (volume.value <= volume.max);
	}

	bool SameMembers(const Tarnwick::AppConfig& a, const Tarnwick::AppConfig& b)
	{
		return (a.windowSize.value == b.windowSize.value) && (a.controllMode.value == b.controllMode.value) &&
			(a.language.value == b.language.value) && (a.bodySEVolume.value == b.bodySEVolume.value) &&
			(a.windSEVolume.value == b.windSEVolume.value) && (a.systemSEVolume.value == b.systemSEVolume.value);
	}
}

VELKOR_FUZZ_TARGET(app_config)
{
	using namespace vlk;
	using namespace Tarnwick;
	const JSON json = JSON::Parse(TextCodec::DecodeUTF8(fuzz::AsText(data, size)));
	if (!json.isValid())
	{
		return;
	}
	AppConfig config;
	config.Apply(json);
	const vlk::int32 chosen = vlk::int32(config.windowSize.value);
	VELKOR_FUZZ_CHECK((chosen >= -1) && (chosen < vlk::int32(WindowSizeNames().size()) - 1));
	VELKOR_FUZZ_CHECK((vlk::int32(config.controllMode.value) >= 0) &&
		(vlk::int32(config.controllMode.value) < vlk::int32(DroneControllModeNames().size())));
	VELKOR_FUZZ_CHECK((vlk::int32(config.language.value) >= 0) &&
		(vlk::int32(config.language.value) < vlk::int32(LanguageNames().size())));
	VELKOR_FUZZ_CHECK(InRange(config.bodySEVolume));
	VELKOR_FUZZ_CHECK(InRange(config.windSEVolume));
	VELKOR_FUZZ_CHECK(InRange(config.systemSEVolume));

	// What a save writes reads back as the same settings, from any starting values.
	const JSON written = JSON::Parse(config.ToJSON().format());
	VELKOR_FUZZ_CHECK(written.isValid());
	AppConfig again;
	again.windowSize.value = WindowSize::FullScreen;
	again.language.value = Language::Japanese;
	again.bodySEVolume.value = 0.0;
	again.Apply(written);
	VELKOR_FUZZ_CHECK(SameMembers(config, again));

	// Applying the same document twice changes nothing more.
	AppConfig twice = config;
	twice.Apply(json);
	VELKOR_FUZZ_CHECK(SameMembers(config, twice));
}
