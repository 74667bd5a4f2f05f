#pragma once
#include <algorithm>
#include <memory>
#include "engine/core/Array.hpp"
#include "engine/text/String.hpp"
#include "engine/text/StringView.hpp"

namespace vlk::detail
{
	/// The shared rules of the audio decoder and encoder lists: names compare exactly, extensions exactly with
	/// the lower-cased extension of a path.
	template <class Codec>
	[[nodiscard]] const Codec* FindCodecByName(
		const Array<std::unique_ptr<Codec>>& list, const StringView name) noexcept
	{
		for (const auto& codec : list)
		{
			if (codec->name() == name)
			{
				return codec.get();
			}
		}
		return nullptr;
	}

	template <class Codec>
	[[nodiscard]] const Codec* FindCodecByExtension(
		const Array<std::unique_ptr<Codec>>& list, const StringView extension)
	{
		for (const auto& codec : list)
		{
			const Array<String>& extensions = codec->fileExtensions();
			if (std::any_of(extensions.begin(), extensions.end(),
					[extension](const String& e) { return (StringView{ e } == extension); }))
			{
				return codec.get();
			}
		}
		return nullptr;
	}

	/// Appends unless the codec is null or its name is taken; a refused codec stays with the caller.
	template <class Codec>
	bool AddCodec(Array<std::unique_ptr<Codec>>& list, std::unique_ptr<Codec>& codec)
	{
		if (!codec || FindCodecByName(list, codec->name()))
		{
			return false;
		}
		list.push_back(std::move(codec));
		return true;
	}

	template <class Codec>
	void RemoveCodec(Array<std::unique_ptr<Codec>>& list, const StringView name)
	{
		list.erase(
			std::remove_if(list.begin(), list.end(), [name](const auto& codec) { return (codec->name() == name); }),
			list.end());
	}

	/// Destroys the codecs front to back (a vector's own destruction order is not fixed).
	template <class Codec>
	void DestroyCodecsInOrder(Array<std::unique_ptr<Codec>>& list) noexcept
	{
		for (auto& codec : list)
		{
			codec.reset();
		}
		list.clear();
	}
}
