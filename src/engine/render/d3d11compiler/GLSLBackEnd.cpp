// The compiler's second stage, which `D3DCompile2` runs on the front end's SPIR-V: the constant buffers are packed
// at Direct3D's offsets, the signature and every register are checked against what the layer binds, and SPIRV-Cross
// (opened at run time, not linked) writes GLSL 4.10 for separable programs, with each block and sampler named as the
// layer binds it. The checks all run before any GLSL is written, so that a compile names every fault they find.
#include "engine/render/d3d11compiler/GLSLBackEnd.hpp"
#include <spirv_cross/spirv_cross_c.h>
#include <algorithm>
#include <bit>
#include <cctype>
#include <map>
#include <set>
#include <string_view>
#include "engine/render/d3d11compiler/HLSLFrontEnd.hpp"

namespace vlk::d3d11compiler
{
	namespace
	{
		/// The layer binds constant buffers b0-b11 and textures and samplers 0-7 per stage.
		constexpr std::uint32_t ConstantBufferSlots = 12;

		// `checkTextures` uses this bound for t and s registers alike, so t7 and s7 pass while t8
		// and s8 are refused.
		constexpr std::uint32_t TextureSlots = 8;

		/// One translation's SPIRV-Cross context; its errors are collected as messages.
		class CrossContext
		{
		public:
			// A failed creation leaves the pointer null, which `Translator::run` tests before any
			// other call on the context.
			CrossContext()
			{
				if (spvc_context_create(&m_context) != SPVC_SUCCESS)
				{
					m_context = nullptr;
					return;
				}
				// The callback keeps `this` as its user pointer, so the object has to stay at one
				// address for as long as the context lives.
				spvc_context_set_error_callback(m_context, &CrossContext::OnError, this);
			}

			// A copy would destroy the same context a second time, and the errors would still go
			// to the object the callback was set with.
			CrossContext(const CrossContext&) = delete;
			CrossContext& operator=(const CrossContext&) = delete;

			// Destroying the context also frees what was made from it: the parsed module, the
			// compiler, the resource lists and the GLSL text. Whatever outlives this object has to
			// be copied out first.
			~CrossContext()
			{
				if (m_context)
				{
					spvc_context_destroy(m_context);
				}
			}

			[[nodiscard]] spvc_context get() const noexcept { return m_context; }

			[[nodiscard]] const std::string& errors() const noexcept { return m_errors; }

		private:
			// Static, because the C interface takes a plain function pointer; `self` is the object
			// given in the constructor. Several errors of one translation add up, a line each, and
			// `Translator::error` strips the last newline.
			static void OnError(void* self, const char* error)
			{
				auto& errors = static_cast<CrossContext*>(self)->m_errors;
				errors += (error ? error : "unknown error");
				errors += "\n";
			}

			spvc_context m_context = nullptr;

			std::string m_errors;
		};

		// The cast to unsigned char matters: `std::toupper` is undefined for a negative value,
		// which a plain char holds for bytes above 127.
		[[nodiscard]] std::string Upper(std::string text)
		{
			for (char& c : text)
			{
				c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
			}
			return text;
		}

		// Copies SPIRV-Cross's list, so callers can loop over it directly. A kind with no
		// resources and a query that fails both give an empty vector.
		[[nodiscard]] std::vector<spvc_reflected_resource> ResourcesOf(
			const spvc_resources resources, const spvc_resource_type type)
		{
			const spvc_reflected_resource* list = nullptr;
			size_t count = 0;
			if (spvc_resources_get_resource_list_for_type(resources, type, &list, &count) != SPVC_SUCCESS || !list)
			{
				return {};
			}
			return { list, list + count };
		}

		// Built-in variables such as the position are listed apart from the stage's ordinary
		// inputs and outputs, with an element type of their own, hence a second function of the
		// same shape.
		[[nodiscard]] std::vector<spvc_reflected_builtin_resource> BuiltinsOf(
			const spvc_resources resources, const spvc_builtin_resource_type type)
		{
			const spvc_reflected_builtin_resource* list = nullptr;
			size_t count = 0;
			if (spvc_resources_get_builtin_resource_list_for_type(resources, type, &list, &count) != SPVC_SUCCESS
				|| !list)
			{
				return {};
			}
			return { list, list + count };
		}

		// The decoration is there because the front end asks glslang to keep the semantics. HLSL
		// semantics ignore case, so the text is upper-cased once here and the comparisons below
		// can be exact. Empty means the variable carries no semantic.
		[[nodiscard]] std::string SemanticOf(const spvc_compiler compiler, const SpvId id)
		{
			if (!spvc_compiler_has_decoration(compiler, id, SpvDecorationUserSemantic))
			{
				return {};
			}
			const char* semantic = spvc_compiler_get_decoration_string(compiler, id, SpvDecorationUserSemantic);
			return Upper(semantic ? semantic : "");
		}

		// Expects the upper-cased text that `SemanticOf` returns; "SV_Position" as written in a
		// source would not match.
		[[nodiscard]] bool StartsWithSystemValue(const std::string& semantic)
		{
			return (semantic.rfind("SV_", 0) == 0);
		}

		// Accepts SV_TARGET alone or with one digit from 0 to 7; the prefix is nine characters
		// long. "SV_TARGET3" leaves "3" and passes, while "SV_TARGET8" and "SV_TARGET10" fail, and
		// `checkSignature` then refuses them as system values.
		[[nodiscard]] bool IsTargetSemantic(const std::string& semantic)
		{
			if (semantic.rfind("SV_TARGET", 0) != 0)
			{
				return false;
			}
			const std::string index = semantic.substr(9);
			return index.empty() || ((index.size() == 1) && (index[0] >= '0') && (index[0] <= '7'));
		}

		/// The builtins each stage may read and write; any other is a semantic of the wrong stage.
		[[nodiscard]] bool BuiltinAllowed(const SpvBuiltIn builtin, const bool vertex, const bool output)
		{
			if (vertex)
			{
				// SPIR-V has two built-ins each for the vertex and the instance number (Id and
				// Index), and either is accepted here and recorded alike by `checkSignature`.
				return output ? (builtin == SpvBuiltInPosition || builtin == SpvBuiltInClipDistance
									|| builtin == SpvBuiltInCullDistance || builtin == SpvBuiltInPointSize)
							  : (builtin == SpvBuiltInVertexId || builtin == SpvBuiltInVertexIndex
									|| builtin == SpvBuiltInInstanceId || builtin == SpvBuiltInInstanceIndex);
			}
			return output ? (builtin == SpvBuiltInFragDepth || builtin == SpvBuiltInSampleMask)
						  : (builtin == SpvBuiltInFragCoord || builtin == SpvBuiltInFrontFacing
								|| builtin == SpvBuiltInSampleId || builtin == SpvBuiltInPrimitiveId
								|| builtin == SpvBuiltInSampleMask || builtin == SpvBuiltInClipDistance
								|| builtin == SpvBuiltInCullDistance);
		}

		/// The vertex input types the layer feeds.
		[[nodiscard]] std::optional<d3d11layer::InputType> InputTypeOf(const spvc_basetype base)
		{
			switch (base)
			{
			case SPVC_BASETYPE_FP32:
				return d3d11layer::InputType::Float;
			case SPVC_BASETYPE_INT32:
				return d3d11layer::InputType::Int;
			case SPVC_BASETYPE_UINT32:
				return d3d11layer::InputType::Uint;
			// Other types, such as doubles or 16-bit numbers, have no value here, and
			// `checkSignature` turns that into an error for the input.
			default:
				return std::nullopt;
			}
		}

		/// "POSITION" 0, "TEXCOORD1" -> "TEXCOORD" 1.
		void SplitSemantic(const std::string& semantic, std::string& name, std::uint32_t& index)
		{
			// Walks back from the end over the digits. For "TEXCOORD12" it stops at 8, which gives
			// the name "TEXCOORD" and the index 12; without digits the whole text is the name and
			// the index is 0.
			size_t digits = semantic.size();
			while (digits > 0 && std::isdigit(static_cast<unsigned char>(semantic[digits - 1])))
			{
				--digits;
			}
			name = semantic.substr(0, digits);
			index = 0;
			const std::string number = semantic.substr(digits);
			// At most five digits are converted, so the value stays below 100000 and `std::stoul`
			// cannot throw for its size. A longer run of digits leaves the index at 0.
			if (!number.empty() && number.size() < 6)
			{
				index = static_cast<std::uint32_t>(std::stoul(number));
			}
		}

		/// A resource's name in quotes for the messages, built by appending (GCC 12 warns falsely where a quote and
		/// a temporary string are added).
		[[nodiscard]] std::string Quoted(const char* name)
		{
			std::string text(1, '\'');
			text += (name ? name : "");
			text += '\'';
			return text;
		}

		/// Names a register for the messages: "b3", "t12 (space1)".
		[[nodiscard]] std::string RegisterName(const char kind, const std::uint32_t number, const std::uint32_t space)
		{
			std::string name(1, kind);
			name += std::to_string(number);
			if (space != 0)
			{
				name += " (space";
				name += std::to_string(space);
				name += ')';
			}
			return name;
		}

		// The GLSL instance name of the buffer in a slot, "VelkorConstantBuffer3" for b3.
		// `checkBuffers` adds "Block" to it for the block itself.
		[[nodiscard]] std::string BlockName(const std::uint32_t slot)
		{
			return "VelkorConstantBuffer" + std::to_string(slot);
		}

		// What one run yields. Any text in `messages` stops the run at its next gate, and
		// `succeeded` is set last, so the container may be partly filled when it is false and must
		// not be used then.
		struct Translation
		{
			std::string glsl;

			std::string messages;

			d3d11layer::ShaderContainer container;

			bool succeeded = false;
		};

		// Runs one translation: the checks read the module's resources, record what the layer
		// needs in the container and rename the blocks, then the texture and sampler pairs get
		// their units, and the GLSL is written last, as it takes up the names set before.
		class Translator
		{
		public:
			Translator(const BackEndRequest& request, const std::vector<std::uint32_t>& spirv)
				: m_request{ request }
				, m_spirv{ spirv }
			{}

			// The checks run first, all of them, so that a compile names every fault it finds. HLSL samples a texture
			// with a separate sampler, GLSL with a combined sampler2D: SPIRV-Cross combines each pair the shader uses
			// (a texture read without a sampler is paired with a dummy one), and each pair gets a texture unit of its
			// own, on which the layer binds the pair's texture and sampler at draw.
			[[nodiscard]] Translation run()
			{
				Translation result;
				// Local to the run, so every SPIRV-Cross handle and pointer below is valid until
				// the return and no longer.
				CrossContext context;
				spvc_parsed_ir ir = nullptr;
				spvc_compiler compiler = nullptr;
				// Each call needs the one before it, and the chain stops at the first failure.
				// With the ownership mode given, the compiler takes over the parsed module, so
				// `ir` is not to be used after this.
				if (!context.get()
					|| spvc_context_parse_spirv(context.get(), m_spirv.data(), m_spirv.size(), &ir)
						!= SPVC_SUCCESS
					|| spvc_context_create_compiler(
						   context.get(), SPVC_BACKEND_GLSL, ir, SPVC_CAPTURE_MODE_TAKE_OWNERSHIP, &compiler)
						!= SPVC_SUCCESS)
				{
					error(result, "the SPIR-V could not be read: " + context.errors());
					return result;
				}
				spvc_resources resources = nullptr;
				if (spvc_compiler_create_shader_resources(compiler, &resources) != SPVC_SUCCESS)
				{
					error(result, "no resources: " + context.errors());
					return result;
				}
				result.container.stage =
					(m_request.vertex ? d3d11layer::ShaderContainer::Stage::Vertex : d3d11layer::ShaderContainer::Stage::Pixel);
				// A source without a name is recorded under its entry point.
				result.container.name = (m_request.sourceName.empty() ? m_request.entryPoint : m_request.sourceName);
				// These calls do more than check: they also fill the container's inputs and
				// constant buffers, set the block names and build the two slot maps that the
				// pairing below looks up.
				checkSignature(compiler, resources, result);
				checkBuffers(compiler, resources, result);
				checkUnboundResources(compiler, resources, result);
				std::map<SpvId, std::uint32_t> imageSlots;
				std::map<SpvId, std::uint32_t> samplerSlots;
				checkTextures(compiler, resources, imageSlots, samplerSlots, result);
				// Empty messages are the sign that every check passed. The test stands after the
				// last of them, so one compile reports the faults of all four.
				if (!result.messages.empty())
				{
					return result;
				}

				spvc_compiler_options options = nullptr;
				if (spvc_compiler_create_compiler_options(compiler, &options) != SPVC_SUCCESS)
				{
					error(result, context.errors());
					return result;
				}
				spvc_compiler_options_set_uint(options, SPVC_COMPILER_OPTION_GLSL_VERSION, 410);
				spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_ES, SPVC_FALSE);
				// GLSL 4.10 is the first version with separable programs in the core language, so
				// the option and the version belong together. It makes SPIRV-Cross redeclare
				// built-in blocks such as gl_PerVertex, which separable stages need.
				spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_SEPARATE_SHADER_OBJECTS, SPVC_TRUE);
				// The layer binds blocks and samplers by name, not by binding qualifiers.
				spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_ENABLE_420PACK_EXTENSION, SPVC_FALSE);
				// Direct3D's clip space has y towards row 0; the picture is flipped once, at present.
				spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_FLIP_VERTEX_Y,
					m_request.vertex ? SPVC_TRUE : SPVC_FALSE);
				// The options have no effect until they are installed, which has to happen before
				// the compile.
				spvc_compiler_install_compiler_options(compiler, options);

				// The dummy has to exist before the pairs are built, since reads without a sampler
				// are paired with it. If the shader has none, the id stays 0, which is no valid
				// SPIR-V id, so no real sampler is taken for the dummy below.
				spvc_variable_id dummy = 0;
				if (spvc_compiler_build_dummy_sampler_for_combined_images(compiler, &dummy) != SPVC_SUCCESS
					|| spvc_compiler_build_combined_image_samplers(compiler) != SPVC_SUCCESS)
				{
					error(result, context.errors());
					return result;
				}
				const spvc_combined_image_sampler* combined = nullptr;
				size_t combinedCount = 0;
				spvc_compiler_get_combined_image_samplers(compiler, &combined, &combinedCount);
				std::vector<Pair> pairs;
				for (size_t i = 0; i < combinedCount; ++i)
				{
					// The pairs name their texture and sampler by variable id, the key
					// `checkTextures` stored the slots under. A pair that cannot be resolved is
					// reported and skipped, so that the rest are still looked at.
					const auto image = imageSlots.find(combined[i].image_id);
					if (image == imageSlots.end())
					{
						error(result, "a texture without a register is sampled");
						continue;
					}
					// The dummy sampler stands for a read without one: Load, GetDimensions.
					std::uint32_t samplerSlot = d3d11layer::NoSampler;
					if (combined[i].sampler_id != dummy)
					{
						const auto sampler = samplerSlots.find(combined[i].sampler_id);
						if (sampler == samplerSlots.end())
						{
							error(result, "texture register t" + std::to_string(image->second)
									+ " is sampled with a sampler without a register");
							continue;
						}
						samplerSlot = sampler->second;
					}
					pairs.push_back(Pair{ image->second, samplerSlot, combined[i].combined_id });
				}
				// A skipped pair would be missing from the unit count and from the container, so
				// units are handed out only when every pair was resolved.
				if (!result.messages.empty())
				{
					return result;
				}
				// Has to come before the compile: it names the combined samplers, and the GLSL is
				// written with those names.
				assignUnits(compiler, pairs, result);
				if (!result.messages.empty())
				{
					return result;
				}

				const char* glsl = nullptr;
				if (spvc_compiler_compile(compiler, &glsl) != SPVC_SUCCESS || !glsl)
				{
					error(result, "the shader cannot be written as GLSL: " + context.errors());
					return result;
				}
				// The text belongs to the context, which ends with this function, so it is copied
				// into the result here.
				result.glsl = glsl;
				result.container.glsl = result.glsl;
				result.succeeded = true;
				return result;
			}

		private:
			// Held by reference, as is the module below; both must outlive the translator.
			// `TranslateToContainer` keeps them alive across the run.
			const BackEndRequest& m_request;

			const std::vector<std::uint32_t>& m_spirv;

			// Adds one "name: error: text" line. SPIRV-Cross's collected errors end in a newline,
			// which is cut first so that no blank line follows. Besides reporting, a call here
			// makes the run fail at its next test of the messages.
			void error(Translation& result, std::string text) const
			{
				while (!text.empty() && text.back() == '\n')
				{
					text.pop_back();
				}
				result.messages += m_request.sourceName + ": error: " + text + "\n";
			}

			/// A texture and sampler register that the shader samples with, and SPIRV-Cross's combined sampler of them.
			struct Pair
			{
				// The slot number, 0 to 7, already checked by `checkTextures`.
				std::uint32_t texture;
				// The sampler's slot, or `NoSampler` for a read without one.
				std::uint32_t sampler;
				spvc_variable_id combined;
			};

			// A texture's pair with the sampler of its own slot (else its first pair) keeps the unit of the texture's
			// number and the name "Texture<n>", so that the common shader binds as it always did; the other pairs
			// take the free units in order.
			void assignUnits(const spvc_compiler compiler, std::vector<Pair>& pairs, Translation& result)
			{
				// The grouping below relies on the pairs of one texture standing next to each
				// other. Sorting by sampler within a texture also makes the units independent of
				// the order in which SPIRV-Cross found the pairs.
				std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
					return (a.texture != b.texture) ? (a.texture < b.texture) : (a.sampler < b.sampler);
				});
				// This bound also keeps the free units in range: when a unit is handed out below,
				// fewer units are taken than there are pairs, so the lowest free one is less than
				// the number of pairs.
				if (pairs.size() > d3d11layer::UnitsPerStage)
				{
					error(result, "the shader samples " + std::to_string(pairs.size())
							+ " texture and sampler pairs (a texture read without a sampler is one); the layer has "
							+ std::to_string(d3d11layer::UnitsPerStage)
							+ " texture units per stage, one for each pair");
					return;
				}
				// Marks, for each sorted pair, whether it keeps its texture's own unit. Exactly
				// one pair per texture is marked.
				std::vector<bool> home(pairs.size(), false);
				for (size_t i = 0; i < pairs.size(); ++i)
				{
					const bool first = (i == 0 || pairs[i - 1].texture != pairs[i].texture);
					if (first)
					{
						// Starts from the texture's first pair and moves to the one whose sampler
						// has the texture's number, if there is one. For t2 with s0 and s2 the
						// second is chosen; for t2 with s0 and s1 the first stays.
						size_t chosen = i;
						for (size_t j = i; j < pairs.size() && pairs[j].texture == pairs[i].texture; ++j)
						{
							chosen = (pairs[j].sampler == pairs[i].texture ? j : chosen);
						}
						home[chosen] = true;
					}
				}
				// The units of all marked pairs are reserved before any free one is given out. In
				// a single pass, a second pair of t0 could take unit 1 before t1 claimed it.
				std::uint32_t taken = 0;
				for (size_t i = 0; i < pairs.size(); ++i)
				{
					taken |= (home[i] ? (1u << pairs[i].texture) : 0u);
				}
				for (size_t i = 0; i < pairs.size(); ++i)
				{
					const Pair& pair = pairs[i];
					std::uint32_t unit = pair.texture;
					std::string name = "Texture" + std::to_string(pair.texture);
					if (!home[i])
					{
						// The count of low set bits is the lowest free unit. With the pairs t0/s0,
						// t0/s1 and t1/s0, units 0 and 1 are reserved (binary 11), so t0/s1 gets
						// unit 2 and the name "Texture0Sampler1". A read of t0 without a sampler
						// would be "Texture0Read".
						unit = static_cast<std::uint32_t>(std::countr_one(taken));
						taken |= (1u << unit);
						name += (pair.sampler == d3d11layer::NoSampler ? std::string{ "Read" }
																	   : "Sampler" + std::to_string(pair.sampler));
					}
					// The GLSL and the container must carry the same name, since the layer finds
					// the sampler by it.
					spvc_compiler_set_name(compiler, pair.combined, name.c_str());
					result.container.resources.push_back(
						d3d11layer::ShaderResource{ pair.texture, pair.sampler, unit, name });
				}
			}

			// Goes over the inputs, then the outputs, and in each over the ordinary variables
			// before the built-ins. Everything is checked, but what is recorded in the container
			// is the vertex shader's inputs alone.
			void checkSignature(const spvc_compiler compiler, const spvc_resources resources, Translation& result)
			{
				for (const bool output : { false, true })
				{
					const char* direction = (output ? "output" : "input");
					for (const spvc_reflected_resource& variable :
						ResourcesOf(resources, output ? SPVC_RESOURCE_TYPE_STAGE_OUTPUT : SPVC_RESOURCE_TYPE_STAGE_INPUT))
					{
						const std::string semantic = SemanticOf(compiler, variable.id);
						const std::string name = (variable.name ? variable.name : "");
						if (semantic.empty())
						{
							error(result, "'" + name + "': " + direction + " has no semantic");
							continue;
						}
						const bool target = IsTargetSemantic(semantic);
						// Built-ins are listed separately, so a system value found among the
						// ordinary variables is one this stage does not have in this direction.
						// The exception is a pixel shader's SV_Target, which is an ordinary output
						// in SPIR-V.
						if (StartsWithSystemValue(semantic) && !(target && output && !m_request.vertex))
						{
							error(result, "invalid " + m_request.profile + " " + direction + " semantic '"
									+ semantic + "'");
							continue;
						}
						// Without `strict` a pixel output such as COLOR0 passes; with it,
						// SV_Target is required.
						if (!m_request.vertex && output && !target && m_request.strict)
						{
							error(result, "invalid " + m_request.profile + " output semantic '" + semantic
									+ "' (pixel shader outputs are SV_Target0-7)");
							continue;
						}
						if (m_request.vertex && !output)
						{
							const spvc_type type = spvc_compiler_get_type_handle(compiler, variable.type_id);
							const unsigned components = (type ? spvc_type_get_vector_size(type) : 0);
							// One record describes one location with one to four components, so
							// matrices (more than one column), arrays and types without a handle
							// are refused.
							if (!type || spvc_type_get_columns(type) != 1 || components < 1 || components > 4
								|| spvc_type_get_num_array_dimensions(type) != 0)
							{
								error(result, "'" + name + "': the vertex input " + semantic
										+ " must be a scalar or a vector");
								continue;
							}
							const std::optional<d3d11layer::InputType> inputType =
								InputTypeOf(spvc_type_get_basetype(type));
							if (!inputType)
							{
								error(result, "'" + name + "': the vertex input " + semantic
										+ " is of a type the layer cannot feed (it feeds floats and 32-bit integers)");
								continue;
							}
							d3d11layer::ShaderInput input;
							SplitSemantic(semantic, input.semantic, input.semanticIndex);
							input.components = components;
							input.type = *inputType;
							// The location glslang assigned, as the front end lets it map
							// locations itself. It ties the semantic, which is the name the
							// program knows, to the attribute in the GLSL.
							input.location = spvc_compiler_get_decoration(compiler, variable.id, SpvDecorationLocation);
							result.container.inputs.push_back(std::move(input));
						}
					}
					for (const spvc_reflected_builtin_resource& builtin : BuiltinsOf(
							 resources, output ? SPVC_BUILTIN_RESOURCE_TYPE_STAGE_OUTPUT : SPVC_BUILTIN_RESOURCE_TYPE_STAGE_INPUT))
					{
						if (!BuiltinAllowed(builtin.builtin, m_request.vertex, output))
						{
							std::string semantic = SemanticOf(compiler, builtin.resource.id);
							if (semantic.empty())
							{
								// A built-in without a semantic decoration is reported by its
								// variable name instead.
								semantic = (builtin.resource.name ? builtin.resource.name : "");
							}
							error(result, "invalid " + m_request.profile + " " + direction + " semantic '"
									+ semantic + "'");
						}
						else if (m_request.vertex && !output
							&& (builtin.builtin == SpvBuiltInVertexId || builtin.builtin == SpvBuiltInVertexIndex))
						{
							// GLSL supplies the vertex number itself, so the record carries
							// `SystemValueLocation` in place of an attribute location. The name is
							// in upper case like those from `SemanticOf`.
							result.container.inputs.push_back(d3d11layer::ShaderInput{
								"SV_VERTEXID", 0, 1, d3d11layer::SystemValueLocation, d3d11layer::InputType::Uint });
						}
						else if (m_request.vertex && !output
							&& (builtin.builtin == SpvBuiltInInstanceId || builtin.builtin == SpvBuiltInInstanceIndex))
						{
							result.container.inputs.push_back(d3d11layer::ShaderInput{
								"SV_INSTANCEID", 0, 1, d3d11layer::SystemValueLocation, d3d11layer::InputType::Uint });
						}
					}
				}
			}

			// Checks each constant buffer's register, names its block after the slot and records
			// its size. It reads the module after `PackConstantBuffers` has laid the members out,
			// so the size is that of the packed block.
			void checkBuffers(const spvc_compiler compiler, const spvc_resources resources, Translation& result)
			{
				std::set<std::uint32_t> slots;
				for (const spvc_reflected_resource& buffer : ResourcesOf(resources, SPVC_RESOURCE_TYPE_UNIFORM_BUFFER))
				{
					const std::uint32_t binding = spvc_compiler_get_decoration(compiler, buffer.id, SpvDecorationBinding);
					const std::uint32_t space =
						spvc_compiler_get_decoration(compiler, buffer.id, SpvDecorationDescriptorSet);
					// Undoes the front end's shift: the base plus 3 is b3. Subtracting the smaller
					// of the two gives 0 for a binding below the base rather than wrapping round
					// to a huge number; the test below refuses that case by the binding itself.
					const std::uint32_t slot = binding - std::min(binding, ConstantBufferBindingBase);
					const std::string name = (buffer.name ? buffer.name : "");
					if (binding < ConstantBufferBindingBase || slot >= ConstantBufferSlots || space != 0)
					{
						error(result, "'" + name + "': register " + RegisterName('b', slot, space)
								+ " is beyond the constant-buffer slots b0-b11 (space0) the layer binds");
						continue;
					}
					// Names come from the slot, so two buffers on one register would end up as
					// blocks of the same name.
					if (!slots.insert(slot).second)
					{
						error(result, "'" + name + "': register b" + std::to_string(slot) + " is taken twice");
						continue;
					}
					size_t size = 0;
					const spvc_type type = spvc_compiler_get_type_handle(compiler, buffer.base_type_id);
					if (!type || spvc_compiler_get_declared_struct_size(compiler, type, &size) != SPVC_SUCCESS)
					{
						error(result, "'" + name + "': the constant buffer's size is not known");
						continue;
					}
					const std::string blockName = BlockName(slot);
					// The variable's name becomes the instance name in GLSL, the struct's name the
					// block name. OpenGL looks a block up by the latter, so that is the one
					// recorded in the container.
					spvc_compiler_set_name(compiler, buffer.id, blockName.c_str());
					spvc_compiler_set_name(compiler, buffer.base_type_id, (blockName + "Block").c_str());
					// Rounds up to whole 16-byte registers: 20 bytes give 35 / 16 = 2 registers,
					// so 32 bytes, while 32 stays 32.
					result.container.constantBuffers.push_back(d3d11layer::ShaderConstantBuffer{
						slot, blockName + "Block", static_cast<std::uint32_t>((size + 15) / 16 * 16) });
				}
			}

			// Any resource of these kinds is an error by itself, whatever its register, because
			// the layer has nothing to bind to it. The texts in the table complete the sentence
			// "the layer binds no ...".
			void checkUnboundResources(const spvc_compiler compiler, const spvc_resources resources, Translation& result)
			{
				const std::pair<spvc_resource_type, const char*> kinds[] = {
					{ SPVC_RESOURCE_TYPE_STORAGE_BUFFER, "structured and byte-address buffers" },
					{ SPVC_RESOURCE_TYPE_STORAGE_IMAGE, "unordered-access views" },
					{ SPVC_RESOURCE_TYPE_ATOMIC_COUNTER, "counters" },
					{ SPVC_RESOURCE_TYPE_PUSH_CONSTANT, "root constants" },
					{ SPVC_RESOURCE_TYPE_SUBPASS_INPUT, "subpass inputs" },
					{ SPVC_RESOURCE_TYPE_SAMPLED_IMAGE, "combined texture samplers" },
				};
				for (const auto& [type, what] : kinds)
				{
					for (const spvc_reflected_resource& resource : ResourcesOf(resources, type))
					{
						const std::uint32_t binding =
							spvc_compiler_get_decoration(compiler, resource.id, SpvDecorationBinding);
						// The front end shifts unordered-access views to the range that starts at
						// five times `BindingsPerKind`, so such bindings are named u and those
						// below it t. The remainder takes the shift off again: the start of that
						// range plus 2 is u2.
						const char kind = (binding >= 5 * BindingsPerKind ? 'u' : 't');
						const std::uint32_t number = binding % BindingsPerKind;
						error(result, Quoted(resource.name) + ": register "
								+ RegisterName(kind, number, 0) + ": the layer binds no " + what);
					}
				}
			}

			// Checks textures and separate samplers in one loop and fills a map from variable id
			// to slot for each, which `run` needs to resolve the combined pairs. A refused
			// resource is left out of its map.
			void checkTextures(const spvc_compiler compiler, const spvc_resources resources,
				std::map<SpvId, std::uint32_t>& imageSlots, std::map<SpvId, std::uint32_t>& samplerSlots,
				Translation& result)
			{
				const struct
				{
					spvc_resource_type type;
					std::uint32_t base;
					char kind;
					const char* what;
					// Where the accepted slots of this kind go; it points at the caller's map.
					std::map<SpvId, std::uint32_t>* slots;
				} kinds[] = {
					{ SPVC_RESOURCE_TYPE_SEPARATE_IMAGE, TextureBindingBase, 't', "texture", &imageSlots },
					{ SPVC_RESOURCE_TYPE_SEPARATE_SAMPLERS, SamplerBindingBase, 's', "sampler", &samplerSlots },
				};
				for (const auto& kind : kinds)
				{
					for (const spvc_reflected_resource& resource : ResourcesOf(resources, kind.type))
					{
						const std::uint32_t binding =
							spvc_compiler_get_decoration(compiler, resource.id, SpvDecorationBinding);
						const std::uint32_t space =
							spvc_compiler_get_decoration(compiler, resource.id, SpvDecorationDescriptorSet);
						// As for constant buffers, the subtraction cannot wrap, and a binding
						// below the kind's base is refused by the test that follows.
						const std::uint32_t slot = binding - std::min(binding, kind.base);
						if (binding < kind.base || slot >= TextureSlots || space != 0)
						{
							error(result, Quoted(resource.name) + ": register "
									+ RegisterName(kind.kind, slot, space) + " is beyond the " + kind.what + " slots "
									+ kind.kind + "0-" + kind.kind + "7 (space0) the layer binds");
							continue;
						}
						(*kind.slots)[resource.id] = slot;
					}
				}
			}
		};
	}

	// Packs a copy of the module, as the request's own is const, and translates that copy. The
	// result holds either a container or messages: on every failure the container stays empty.
	BackEndResult TranslateToContainer(const BackEndRequest& request)
	{
		BackEndResult result;
		if (!request.spirv || request.spirv->empty())
		{
			result.messages = request.sourceName + ": error: no code\n";
			return result;
		}
		// Every constant buffer becomes registers at Direct3D's offsets first, so that std140 places them all.
		std::vector<std::uint32_t> spirv = *request.spirv;
		// Stands in for a request without placements. Both arms of the conditional below are then
		// existing objects of one type, so a reference is bound and no vector is copied.
		static const std::vector<PackOffset> NoPackOffsets;
		// The returned text is the fault that stopped the packing; empty means that `spirv` now
		// holds the packed module.
		if (const std::string limit =
				PackConstantBuffers(spirv, request.packOffsets ? *request.packOffsets : NoPackOffsets);
			!limit.empty())
		{
			result.messages = request.sourceName + ": error: " + limit + "\n";
			return result;
		}
		// Refers to the local, packed module rather than the request's; both stay alive until the
		// function returns.
		Translator translator{ request, spirv };
		Translation translation = translator.run();
		if (!translation.succeeded)
		{
			result.messages = std::move(translation.messages);
			return result;
		}
		result.container = std::move(translation.container);
		return result;
	}
}
