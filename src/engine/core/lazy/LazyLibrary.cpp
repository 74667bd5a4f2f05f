/*
 * Opens a system library once and looks functions up in it; function() goes through load(), while
 * canBeFound() opens nothing.
 */
#include "engine/core/lazy/LazyLibrary.hpp"
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/text/String.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::detail
{
	bool LazyLibrary::load()
	{
		std::call_once(m_once, [this] {
			m_handle = DLL::LoadSystemLibraryNoThrow(TextCodec::DecodeUTF8(m_soname));
			if (m_handle == nullptr)
			{
				WriteEngineLog(LogSeverity::Error, U"✖ {} is not available: `{}` could not be loaded",
					StringView{ m_feature }, TextCodec::DecodeUTF8(m_soname));
				// A normal return completes the call_once, so a failed open is neither retried nor
				// logged again.
				return;
			}
			// Pairs with the acquire in isLoaded(): whoever reads true also sees m_handle.
			m_loaded.store(true, std::memory_order_release);
		});
		return isLoaded();
	}

	bool LazyLibrary::canBeFound() const
	{
		return (isLoaded() || DLL::SystemLibraryExists(TextCodec::DecodeUTF8(m_soname)));
	}

	void* LazyLibrary::function(const char* name)
	{
		return load() ? DLL::GetFunctionNoThrow(m_handle, name) : nullptr;
	}
}
