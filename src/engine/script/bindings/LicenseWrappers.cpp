// The licence page from scripts: LicenseInfo and LicenseManager.
#include <angelscript.h>
#include <new>
#include "engine/core/engine/LicenseInfo.hpp"
#include "engine/core/engine/LicenseManager.hpp"
#include "engine/script/detail/ValueMembers.hpp"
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
		void ConstructLicenseInfo(LicenseInfo* self) { new (self) LicenseInfo(); }

		void CopyLicenseInfo(const LicenseInfo& other, LicenseInfo* self) { new (self) LicenseInfo(other); }

		void DestroyLicenseInfo(LicenseInfo* self) { self->~LicenseInfo(); }
	}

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
}

#include "license.inc"
#include "dialog.inc"
