// The modal open dialogs that load a file in one call. With no dialog program, no display or
// VELKOR_NONINTERACTIVE=1 they return the empty value of their type.
#include <angelscript.h>
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioDialog.hpp"
#include "engine/audio/Wave.hpp"
#include "engine/fs/Dialog.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureDesc.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		Image OpenImage(const String& defaultPath, const String& title)
		{
			return Dialog::OpenImage(StringView{ defaultPath }, StringView{ title });
		}

		Texture OpenTexture(const String& defaultPath, const String& title)
		{
			return Dialog::OpenTexture(StringView{ defaultPath }, StringView{ title });
		}

		Texture OpenTextureWithDesc(const int32 desc, const String& defaultPath, const String& title)
		{
			return Dialog::OpenTexture(static_cast<TextureDesc>(desc), StringView{ defaultPath }, StringView{ title });
		}

		Wave OpenWave(const String& defaultPath, const String& title)
		{
			return Dialog::OpenWave(StringView{ defaultPath }, StringView{ title });
		}

		Audio OpenAudioFile(const String& defaultPath, const String& title)
		{
			return Dialog::OpenAudio(StringView{ defaultPath }, StringView{ title });
		}

		/// The library passes the one-byte tag in a register, while g++ passes the empty struct in none: the tag is
		/// taken as a byte so that the later arguments stay in place.
		Audio OpenAudioStreaming(uint8, const String& defaultPath, const String& title)
		{
			return Dialog::OpenAudio(AudioFileStreaming{}, StringView{ defaultPath }, StringView{ title });
		}
	}

	void RegisterDialog(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("Dialog");
		const auto global = [engine](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterGlobalFunction(declaration, function, asCALL_CDECL);
		};
		global("Image OpenImage(const String& in defaultPath = \"\", const String& in title = \"\")",
			asFUNCTION(OpenImage));
		global("Texture OpenTexture(const String& in defaultPath = \"\", const String& in title = \"\")",
			asFUNCTION(OpenTexture));
		global("Texture OpenTexture(TextureDesc, const String& in defaultPath = \"\", const String& in title = \"\")",
			asFUNCTION(OpenTextureWithDesc));
		global("Wave OpenWave(const String& in defaultPath = \"\", const String& in title = \"\")", asFUNCTION(OpenWave));
		global("Audio OpenAudio(const String& in defaultPath = \"\", const String& in title = \"\")",
			asFUNCTION(OpenAudioFile));
		global("Audio OpenAudio(AudioFileStreaming, const String& in defaultPath = \"\", const String& in title = \"\")",
			asFUNCTION(OpenAudioStreaming));
		engine->SetDefaultNamespace("");
	}
}
