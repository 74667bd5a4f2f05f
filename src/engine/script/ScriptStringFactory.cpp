/*
 * Turns the bytes of a script literal into a counted String and hands out the address of the map's
 * key as the constant. That works because unordered_map nodes keep their address through a rehash,
 * so a constant stays valid until its count falls to 0 and its entry is erased. The map is touched
 * only under the library's lock; UTF-8 decoding and encoding stay outside it.
 */
#include "engine/script/ScriptStringFactory.hpp"
#include <cstring>
#include <string>
#include "engine/text/TextCodec.hpp"

namespace AngelScript
{
	namespace
	{
		/// Holds the script library's exclusive lock for a scope: the map is shared by every engine and thread.
		struct ExclusiveLock
		{
			ExclusiveLock() { asAcquireExclusiveLock(); }

			~ExclusiveLock() { asReleaseExclusiveLock(); }

			ExclusiveLock(const ExclusiveLock&) = delete;
			ExclusiveLock& operator=(const ExclusiveLock&) = delete;
		};
	}

	CStdStringFactory& CStdStringFactory::Get()
	{
		// Never destroyed: modules of engines shut down late may still release their constants.
		static CStdStringFactory* factory = new CStdStringFactory;
		return *factory;
	}

	const void* CStdStringFactory::GetStringConstant(const char* data, const asUINT length)
	{
		vlk::String text = vlk::TextCodec::DecodeUTF8(std::string_view{ data, length });
		const ExclusiveLock lock;
		// A new entry starts at 0 and is raised at once, so the first request gives 1 and a second
		// for the same text 2.
		auto [entry, inserted] = m_constants.try_emplace(std::move(text), 0);
		++entry->second;
		return &entry->first;
	}

	int CStdStringFactory::ReleaseStringConstant(const void* str)
	{
		if (!str)
		{
			return asERROR;
		}
		const ExclusiveLock lock;
		const auto entry = m_constants.find(*static_cast<const vlk::String*>(str));
		// An equal String at another address was not handed out here, so the key's address must
		// match too.
		if ((entry == m_constants.end()) || (&entry->first != str))
		{
			return asERROR;
		}
		if (--entry->second == 0)
		{
			m_constants.erase(entry);
		}
		return asSUCCESS;
	}

	int CStdStringFactory::GetRawStringData(const void* str, char* data, asUINT* length) const
	{
		if (!str)
		{
			return asERROR;
		}
		const std::string utf8 = vlk::TextCodec::EncodeUTF8(*static_cast<const vlk::String*>(str));
		if (length)
		{
			*length = static_cast<asUINT>(utf8.size());
		}
		if (data)
		{
			std::memcpy(data, utf8.data(), utf8.size());
		}
		return asSUCCESS;
	}

	vlk::int32 CStdStringFactory::referenceCount(const vlk::StringView text) const
	{
		const ExclusiveLock lock;
		const auto entry = m_constants.find(vlk::String{ text });
		return (entry == m_constants.end()) ? 0 : entry->second;
	}
}
