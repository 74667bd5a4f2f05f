// espeak-ng behind a worker thread of its own and one process-wide lock. The library is loaded by its soname and
// initialised once per process in synchronous mode, and never terminated or unloaded (a later engine in the process
// uses it again); every call into it runs on the worker under the lock. Synchronous callers wait on a promise,
// `synthesizeAsync` returns at once, and a synthesis gathers its samples through the callback, up to an hour.
#include "engine/audio/speech/SpeechSynthesizer.hpp"
#include <algorithm>
#include <cstring>
#include <future>
#include <map>
#include <strings.h>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include "engine/core/DLL.hpp"
#include "engine/core/log/EngineLog.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::detail
{
	namespace
	{
		/// The entry points, typed from the library's own headers.
		struct EspeakFunctions
		{
			decltype(&espeak_ng_InitializePath) initializePath = nullptr;
			decltype(&espeak_ng_Initialize) initialize = nullptr;
			decltype(&espeak_ng_InitializeOutput) initializeOutput = nullptr;
			decltype(&espeak_ng_GetSampleRate) getSampleRate = nullptr;
			decltype(&espeak_ng_GetStatusCodeMessage) statusMessage = nullptr;
			decltype(&espeak_ng_ClearErrorContext) clearErrorContext = nullptr;
			decltype(&espeak_SetSynthCallback) setSynthCallback = nullptr;
			decltype(&espeak_SetParameter) setParameter = nullptr;
			decltype(&espeak_SetVoiceByProperties) setVoiceByProperties = nullptr;
			decltype(&espeak_GetCurrentVoice) getCurrentVoice = nullptr;
			decltype(&espeak_ListVoices) listVoices = nullptr;
			decltype(&espeak_Synth) synth = nullptr;
		};

		/// One library's process-wide state: tried once, never unloaded or terminated.
		struct LoadedLibrary
		{
			bool available = false;
			uint32 sampleRate = 0;
			EspeakFunctions functions;

			// The language last selected and the voice file it chose: selecting by properties reads every voice
			// file, so the same language is not selected again while that voice is still the current one.
			std::string language;
			std::string voiceFile;
		};

		/// Where the synthesis callback puts the samples of the one synthesis running.
		struct Collector
		{
			std::vector<int16> samples;
			std::size_t limit = 0;
			const std::atomic<bool>* cancel = nullptr;
			bool cut = false;
		};

		// espeak-ng's state is the process's: every call into it, from whichever engine's worker, holds this lock.
		std::mutex g_espeakMutex;

		std::map<std::string, LoadedLibrary>& Libraries()
		{
			static std::map<std::string, LoadedLibrary> libraries;
			return libraries;
		}

		Collector* g_collector = nullptr;

		int OnSynthesised(short* samples, const int count, espeak_EVENT*)
		{
			Collector* collector = g_collector;
			if (!collector || (collector->cancel && collector->cancel->load()))
			{
				return 1;
			}
			if (samples && (0 < count))
			{
				const std::size_t room = (collector->limit - collector->samples.size());
				const std::size_t taken = std::min(room, static_cast<std::size_t>(count));
				collector->samples.insert(collector->samples.end(), samples, samples + taken);
				if (taken < static_cast<std::size_t>(count))
				{
					collector->cut = true;
					return 1;
				}
			}
			return 0;
		}

		template <class Function>
		bool Resolve(const LibraryHandle library, Function& slot, const char* name)
		{
			slot = reinterpret_cast<Function>(DLL::GetFunctionNoThrow(library, name));
			return (slot != nullptr);
		}

		/// Loads and initialises the library once per process; call with g_espeakMutex held.
		LoadedLibrary& Load(const String& name)
		{
			const std::string key = TextCodec::EncodeUTF8(name);
			auto [entry, inserted] = Libraries().try_emplace(key);
			LoadedLibrary& loaded = entry->second;
			if (!inserted)
			{
				return loaded;
			}
			const LibraryHandle library = DLL::LoadSystemLibraryNoThrow(name);
			if (!library)
			{
				return loaded;
			}
			EspeakFunctions& f = loaded.functions;
			const bool complete = Resolve(library, f.initializePath, "espeak_ng_InitializePath") &&
				Resolve(library, f.initialize, "espeak_ng_Initialize") &&
				Resolve(library, f.initializeOutput, "espeak_ng_InitializeOutput") &&
				Resolve(library, f.getSampleRate, "espeak_ng_GetSampleRate") &&
				Resolve(library, f.statusMessage, "espeak_ng_GetStatusCodeMessage") &&
				Resolve(library, f.clearErrorContext, "espeak_ng_ClearErrorContext") &&
				Resolve(library, f.setSynthCallback, "espeak_SetSynthCallback") &&
				Resolve(library, f.setParameter, "espeak_SetParameter") &&
				Resolve(library, f.setVoiceByProperties, "espeak_SetVoiceByProperties") &&
				Resolve(library, f.getCurrentVoice, "espeak_GetCurrentVoice") &&
				Resolve(library, f.listVoices, "espeak_ListVoices") && Resolve(library, f.synth, "espeak_Synth");
			if (!complete)
			{
				// The library stays loaded: nothing of it is used.
				return loaded;
			}
			f.initializePath(nullptr);
			espeak_ng_ERROR_CONTEXT context = nullptr;
			espeak_ng_STATUS status = f.initialize(&context);
			if (status == ENS_OK)
			{
				status = f.initializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
			}
			if (status != ENS_OK)
			{
				char message[256] = {};
				f.statusMessage(status, message, sizeof(message));
				WriteEngineLog(LogSeverity::Trace, U"espeak-ng: " + TextCodec::DecodeUTF8(message));
				f.clearErrorContext(&context);
				return loaded;
			}
			f.clearErrorContext(&context);
			const int rate = f.getSampleRate();
			loaded.sampleRate = (0 < rate) ? static_cast<uint32>(rate) : 0;
			loaded.available = (loaded.sampleRate != 0);
			return loaded;
		}

		/// Whether the voice list names the tag among a voice's languages: pairs of a priority byte and a name,
		/// ended by a zero byte.
		[[nodiscard]] bool SpeaksLanguage(const espeak_VOICE& voice, const std::string& tag)
		{
			const char* p = voice.languages;
			while (p && (*p != '\0'))
			{
				const char* name = (p + 1);
				if (strcasecmp(name, tag.c_str()) == 0)
				{
					return true;
				}
				p = (name + std::strlen(name) + 1);
			}
			return false;
		}

		struct SharedSynthesizer
		{
			std::mutex mutex;
			std::weak_ptr<SpeechSynthesizer> current;
			String libraryName{ U"libespeak-ng.so.1" };
		};

		SharedSynthesizer& Shared()
		{
			static SharedSynthesizer shared;
			return shared;
		}

		/// Sets the voice and its parameters, then synthesises; call on the worker.
		std::vector<int16> Synthesise(const String& libraryName, const std::string& utf8,
			const SpeechVoiceSettings& settings, const std::atomic<bool>* cancel)
		{
			const std::lock_guard lock{ g_espeakMutex };
			LoadedLibrary& library = Load(libraryName);
			if (!library.available)
			{
				return {};
			}
			const EspeakFunctions& f = library.functions;
			const espeak_VOICE* current = f.getCurrentVoice();
			if ((settings.language != library.language) || !current || !current->identifier ||
				(library.voiceFile != current->identifier))
			{
				espeak_VOICE voice{};
				voice.languages = settings.language.c_str();
				f.setVoiceByProperties(&voice);
				current = f.getCurrentVoice();
				library.language = settings.language;
				library.voiceFile = (current && current->identifier) ? current->identifier : "";
			}
			f.setParameter(espeakRATE, std::clamp(settings.rate, espeakRATE_MINIMUM, espeakRATE_MAXIMUM), 0);
			f.setParameter(espeakPITCH, std::clamp(settings.pitch, 0, 100), 0);
			f.setParameter(espeakRANGE, std::clamp(settings.range, 0, 100), 0);

			// The callback finds the one synthesis running through `g_collector`, which the process-wide lock keeps
			// to one at a time; its answer of 1 stops espeak-ng at the next block, which is how a cancel and the
			// one-hour cap take effect.
			Collector collector;
			collector.limit = (SpeechSynthesizer::MaxSeconds * library.sampleRate);
			// About 1300 samples a character at the normal rate: room enough that the buffer rarely grows.
			collector.samples.reserve(std::min(collector.limit, (2048 * utf8.size()) + library.sampleRate));
			collector.cancel = cancel;
			g_collector = &collector;
			// Set for every synthesis: whatever else in the process uses espeak-ng may have set its own.
			f.setSynthCallback(&OnSynthesised);
			f.synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
			g_collector = nullptr;
			if (collector.cut)
			{
				WriteEngineLog(LogSeverity::Warning, U"⚠️ TextToSpeech: speech cut after 1 hour");
			}
			return std::move(collector.samples);
		}
	}

	std::string SpeechTextUTF8(const StringView text)
	{
		String valid{ text };
		for (char32& c : valid)
		{
			if (((0xD800 <= c) && (c <= 0xDFFF)) || (0x10FFFF < c))
			{
				c = 0xFFFD;
			}
		}
		return TextCodec::EncodeUTF8(valid);
	}

	std::shared_ptr<SpeechSynthesizer> SpeechSynthesizer::Acquire()
	{
		SharedSynthesizer& shared = Shared();
		const std::lock_guard lock{ shared.mutex };
		std::shared_ptr<SpeechSynthesizer> synthesizer = shared.current.lock();
		if (!synthesizer)
		{
			synthesizer = std::make_shared<SpeechSynthesizer>(shared.libraryName);
			shared.current = synthesizer;
		}
		return synthesizer;
	}

	String SpeechSynthesizer::SetLibraryName(const StringView name)
	{
		SharedSynthesizer& shared = Shared();
		const std::lock_guard lock{ shared.mutex };
		String previous = std::move(shared.libraryName);
		shared.libraryName = String{ name };
		return previous;
	}

	SpeechSynthesizer::SpeechSynthesizer(String libraryName)
		: m_libraryName{ std::move(libraryName) }
	{}

	SpeechSynthesizer::~SpeechSynthesizer()
	{
		{
			const std::lock_guard lock{ m_mutex };
			m_stopping = true;
		}
		m_wake.notify_all();
		if (m_worker.joinable())
		{
			m_worker.join();
		}
	}

	void SpeechSynthesizer::post(std::function<void()> job)
	{
		{
			const std::lock_guard lock{ m_mutex };
			m_jobs.push_back(std::move(job));
			if (!m_worker.joinable())
			{
				m_worker = std::thread{ [this] { run(); } };
			}
		}
		m_wake.notify_one();
	}

	template <class Result>
	Result SpeechSynthesizer::call(std::function<Result()> job)
	{
		std::promise<Result> promise;
		std::future<Result> result = promise.get_future();
		post([&] { promise.set_value(job()); });
		return result.get();
	}

	void SpeechSynthesizer::run()
	{
		for (;;)
		{
			std::function<void()> job;
			{
				std::unique_lock lock{ m_mutex };
				m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
				if (m_jobs.empty())
				{
					return;
				}
				job = std::move(m_jobs.front());
				m_jobs.pop_front();
			}
			job();
		}
	}

	bool SpeechSynthesizer::isAvailable()
	{
		return call<bool>([this] {
			const std::lock_guard lock{ g_espeakMutex };
			return Load(m_libraryName).available;
		});
	}

	uint32 SpeechSynthesizer::sampleRate()
	{
		return call<uint32>([this] {
			const std::lock_guard lock{ g_espeakMutex };
			return Load(m_libraryName).sampleRate;
		});
	}

	bool SpeechSynthesizer::hasVoice(const std::string& tag)
	{
		return call<bool>([this, &tag] {
			const std::lock_guard lock{ g_espeakMutex };
			const LoadedLibrary& library = Load(m_libraryName);
			if (!library.available)
			{
				return false;
			}
			++m_voiceSearches;
			for (const espeak_VOICE** voice = library.functions.listVoices(nullptr); voice && *voice; ++voice)
			{
				if (SpeaksLanguage(**voice, tag))
				{
					return true;
				}
			}
			return false;
		});
	}

	std::vector<int16> SpeechSynthesizer::synthesize(const std::string& utf8, const SpeechVoiceSettings& settings)
	{
		return call<std::vector<int16>>(
			[this, &utf8, &settings] { return Synthesise(m_libraryName, utf8, settings, nullptr); });
	}

	void SpeechSynthesizer::synthesizeAsync(std::string utf8, SpeechVoiceSettings settings,
		std::shared_ptr<std::atomic<bool>> cancel, std::function<void(std::vector<int16>&&)> done)
	{
		post([this, utf8 = std::move(utf8), settings = std::move(settings), cancel = std::move(cancel),
				 done = std::move(done)] {
			if (cancel && cancel->load())
			{
				return;
			}
			std::vector<int16> samples = Synthesise(m_libraryName, utf8, settings, cancel.get());
			if (!(cancel && cancel->load()))
			{
				done(std::move(samples));
			}
		});
	}
}
