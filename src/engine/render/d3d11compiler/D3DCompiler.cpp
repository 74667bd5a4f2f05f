// The compiler's entry points as "d3dcompiler_47.dll" serves them to the Direct3D 11 back end's shader component.
// `D3DCompile2` checks the target and the macros, runs the HLSL front end (glslang, to SPIR-V) and the GLSL back end
// (constant buffers packed, SPIRV-Cross to GLSL 4.10), and writes the layer's shader container. Results are kept for
// the run, so that a shader compiled again costs a lookup; a failure of the moment (the compile's child stopped from
// outside or out of time) is not. The module is served only while SPIRV-Cross can be opened;
// without it the engine takes its "HLSL compiler is not available" road.
#include "engine/render/d3d11compiler/D3DCompiler.hpp"
#include <cstring>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>
#include "engine/core/DLL.hpp"
#include "engine/core/lazy/LazyLibraries.hpp"
#include "engine/render/d3d11compiler/GLSLBackEnd.hpp"
#include "engine/render/d3d11compiler/HLSLFrontEnd.hpp"
#include "engine/render/d3d11layer/ShaderContainer.hpp"

namespace vlk::d3d11compiler
{
	namespace
	{
		class Blob final : public d3d11layer::RefCounted<ID3DBlob>
		{
		public:
			explicit Blob(std::vector<std::uint8_t> bytes)
				: m_bytes{ std::move(bytes) }
			{}

			void* GetBufferPointer() override { return m_bytes.data(); }

			SIZE_T GetBufferSize() override { return m_bytes.size(); }

			HRESULT QueryInterface(d3d11layer::REFIID riid, void** object) override
			{
				return d3d11layer::AnswerInterface<d3d11layer::IUnknown>(this, riid, object);
			}

		private:
			std::vector<std::uint8_t> m_bytes;
		};

		[[nodiscard]] ID3DBlob* MakeBlob(const std::vector<std::uint8_t>& bytes)
		{
			return new Blob{ bytes };
		}

		[[nodiscard]] ID3DBlob* MakeTextBlob(const std::string& text)
		{
			// Message blobs end with a zero, as callers print them as C strings.
			std::vector<std::uint8_t> bytes(text.begin(), text.end());
			bytes.push_back(0);
			return new Blob{ std::move(bytes) };
		}

		/// What a compile gave: the container (empty on failure) and the messages.
		struct Outcome
		{
			HRESULT result = d3d11layer::E_INVALIDARG;

			std::vector<std::uint8_t> code;

			std::string messages;

			/// The source decided it: kept for the run.
			bool keep = true;
		};

		/// The results of the run, by everything that decides them. Bounded in entries and bytes, so that a stream of
		/// different sources (a fuzzer, a live editor) cannot grow it without end: when full, the oldest results go
		/// until the new one fits.
		class CompileCache
		{
		public:
			static constexpr size_t MaximumEntries = 512;

			static constexpr size_t MaximumBytes = 32u << 20;

			[[nodiscard]] bool find(const std::string& key, Outcome& outcome)
			{
				const std::lock_guard lock{ m_mutex };
				const auto found = m_entries.find(key);
				if (found == m_entries.end())
				{
					return false;
				}
				++m_counts.hits;
				outcome = found->second;
				return true;
			}

			void add(const std::string& key, const Outcome& outcome)
			{
				const std::lock_guard lock{ m_mutex };
				++m_counts.compiles;
				const size_t bytes = key.size() + outcome.code.size() + outcome.messages.size();
				if (!outcome.keep || m_entries.count(key) != 0 || bytes > MaximumBytes)
				{
					return;
				}
				while (!m_order.empty() && ((m_entries.size() >= MaximumEntries) || (m_bytes + bytes > MaximumBytes)))
				{
					const auto oldest = m_entries.find(m_order.front());
					m_bytes -= (oldest->first.size() + oldest->second.code.size() + oldest->second.messages.size());
					m_entries.erase(oldest);
					m_order.pop_front();
				}
				m_entries.emplace(key, outcome);
				m_order.push_back(key);
				m_bytes += bytes;
			}

			[[nodiscard]] CompileCacheCounts counts()
			{
				const std::lock_guard lock{ m_mutex };
				CompileCacheCounts counts = m_counts;
				counts.entries = m_entries.size();
				return counts;
			}

			void clear()
			{
				const std::lock_guard lock{ m_mutex };
				m_entries.clear();
				m_order.clear();
				m_bytes = 0;
			}

		private:
			std::mutex m_mutex;

			std::unordered_map<std::string, Outcome> m_entries;

			std::list<std::string> m_order;

			size_t m_bytes = 0;

			CompileCacheCounts m_counts;
		};

		[[nodiscard]] CompileCache& Cache()
		{
			static CompileCache cache;
			return cache;
		}

		void AppendField(std::string& key, const std::string_view field)
		{
			const auto size = static_cast<std::uint64_t>(field.size());
			key.append(reinterpret_cast<const char*>(&size), sizeof(size));
			key.append(field);
		}

		[[nodiscard]] Outcome Compile(const std::string& source, const std::string& sourceName,
			const std::string& preamble, const std::string& entryPoint, const std::string& profile, const bool vertex,
			const UINT flags)
		{
			Outcome outcome;
			FrontEndRequest request;
			request.source = source;
			request.sourceName = sourceName;
			request.preamble = preamble;
			request.entryPoint = entryPoint;
			request.profile = profile;
			request.vertex = vertex;
			request.optimize = !(flags & D3DCOMPILE_SKIP_OPTIMIZATION) && !(flags & D3DCOMPILE_DEBUG);
			request.debugInfo = ((flags & D3DCOMPILE_DEBUG) != 0);
			const FrontEndResult front = CompileHLSLToSPIRV(request);
			outcome.messages = front.messages;
			outcome.keep = !front.transient;
			if (!front.succeeded)
			{
				outcome.result = d3d11layer::E_INVALIDARG;
				return outcome;
			}
			if (front.hasWarnings && (flags & D3DCOMPILE_WARNINGS_ARE_ERRORS))
			{
				outcome.messages += sourceName + ": error: warnings are errors (D3DCOMPILE_WARNINGS_ARE_ERRORS)\n";
				outcome.result = d3d11layer::E_INVALIDARG;
				return outcome;
			}
			BackEndRequest back;
			back.spirv = &front.spirv;
			back.sourceName = sourceName;
			back.entryPoint = entryPoint;
			back.vertex = vertex;
			back.profile = profile;
			back.strict = ((flags & D3DCOMPILE_ENABLE_STRICTNESS) != 0);
			back.packOffsets = &front.packOffsets;
			BackEndResult translated = TranslateToContainer(back);
			outcome.messages += translated.messages;
			if (!translated.container)
			{
				outcome.result = d3d11layer::E_INVALIDARG;
				return outcome;
			}
			outcome.code = d3d11layer::WriteShaderContainer(*translated.container);
			outcome.result = d3d11layer::S_OK;
			return outcome;
		}

		const DLL::BuiltinExport CompilerExports[] = {
			{ "D3DCompile2", reinterpret_cast<void*>(&D3DCompile2) },
			{ "D3DReflect", reinterpret_cast<void*>(&D3DReflect) },
		};
	}

	// What decides a result is checked and made canonical before the cache is asked: the source cut at its first zero,
	// the macros as the "#define" lines the front end gets, the entry point with its default. The key holds those, the
	// source's name, the target and the flags, each field led by its length, so that no two requests share a key.
	HRESULT D3DCompile2(const void* sourceData, const SIZE_T sourceSize, const char* sourceName,
		const D3D_SHADER_MACRO* defines, ID3DInclude*, const char* entryPoint, const char* target, const UINT flags1,
		UINT, UINT, const void*, SIZE_T, ID3DBlob** code, ID3DBlob** errors)
	{
		if (code)
		{
			*code = nullptr;
		}
		if (errors)
		{
			*errors = nullptr;
		}
		const std::string name = (sourceName ? sourceName : "");
		const auto fail = [&](const std::string& text) {
			if (errors)
			{
				*errors = MakeTextBlob(name + ": error: " + text + "\n");
			}
			return d3d11layer::E_INVALIDARG;
		};
		if (!code || (!sourceData && sourceSize != 0))
		{
			return fail("no source or no place for the code");
		}
		if (sourceSize > MaximumSourceSize)
		{
			return fail("the source is " + std::to_string(sourceSize) + " bytes, more than "
				+ std::to_string(MaximumSourceSize));
		}
		const std::string profile = (target ? target : "");
		const bool vertex = (profile == "vs_4_0" || profile == "vs_4_1" || profile == "vs_5_0");
		const bool pixel = (profile == "ps_4_0" || profile == "ps_4_1" || profile == "ps_5_0");
		if (!vertex && !pixel)
		{
			return fail("unsupported target profile '" + profile + "'");
		}
		std::string source{ static_cast<const char*>(sourceData), sourceSize };
		if (source.find('\0') != std::string::npos)
		{
			// The compiler reads the text up to its first zero, as Direct3D's does.
			source.resize(source.find('\0'));
		}
		std::string preamble;
		for (const D3D_SHADER_MACRO* define = defines; define && define->Name; ++define)
		{
			const std::string macro = define->Name;
			if (macro.empty() || macro.find_first_of(" \t\r\n()") != std::string::npos)
			{
				return fail("bad macro name '" + macro + "'");
			}
			std::string value = (define->Definition ? define->Definition : "1");
			if (value.find_first_of("\r\n") != std::string::npos)
			{
				return fail("the macro " + macro + " spans lines");
			}
			preamble += "#define " + macro + " " + value + "\n";
		}
		const std::string entry = ((entryPoint && *entryPoint) ? entryPoint : "main");

		std::string key;
		AppendField(key, source);
		AppendField(key, name);
		AppendField(key, preamble);
		AppendField(key, entry);
		AppendField(key, profile);
		AppendField(key, std::string_view{ reinterpret_cast<const char*>(&flags1), sizeof(flags1) });
		Outcome outcome;
		if (!Cache().find(key, outcome))
		{
			outcome = Compile(source, name, preamble, entry, profile, vertex, flags1);
			Cache().add(key, outcome);
		}
		if (errors && !outcome.messages.empty())
		{
			*errors = MakeTextBlob(outcome.messages);
		}
		if (d3d11layer::FAILED(outcome.result))
		{
			return outcome.result;
		}
		*code = MakeBlob(outcome.code);
		return d3d11layer::S_OK;
	}

	void RegisterCompilerModule(const bool open)
	{
		if (open)
		{
			static_cast<void>(detail::lazy::SPIRVCrossLibrary.load());
		}
		if (detail::lazy::SPIRVCrossLibrary.isLoaded())
		{
			DLL::RegisterBuiltinModule(U"d3dcompiler_47.dll", CompilerExports, std::size(CompilerExports));
		}
		else
		{
			DLL::RegisterAbsentModule(U"d3dcompiler_47.dll");
		}
	}

	CompileCacheCounts GetCompileCacheCounts()
	{
		return Cache().counts();
	}

	void ClearCompileCache()
	{
		Cache().clear();
	}
}
