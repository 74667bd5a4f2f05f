// velkor: internal
#pragma once

namespace vlk
{
	class String;
	class AudioAssetData;

	namespace detail
	{
		/// The default loader of audio assets: true at once when the asset holds a sound; otherwise creates it from
		/// the path (decoded or streamed) or renders the note, and tells whether that gave a sound.
		bool LoadAudioAsset(AudioAssetData& asset, const String& hint);
	}
}
