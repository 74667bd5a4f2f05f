// SPIRV-Cross's C interface, for the Direct3D 11 layer's HLSL compiler: opened with the first compile request. While
// it cannot be opened, the compiler module stays absent and HLSL sources take the "not available" road.
#include <spirv_cross/spirv_cross_c.h>
#include "engine/core/lazy/LazyLibraries.hpp"

namespace lazy = vlk::detail::lazy;

// The C interface has no result code for a library that is not there, so the forwards that return
// spvc_result borrow SPVC_ERROR_INVALID_ARGUMENT. It differs from SPVC_SUCCESS, which is enough to
// send a caller down its error path.
extern "C"
{
	// The first step of the sequence: context, parsed module, compiler, options, compile. On the
	// fallback path *context is not written.
	spvc_result spvc_context_create(spvc_context* context)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_context_create, SPVC_ERROR_INVALID_ARGUMENT, context);
	}

	// The context owns what is made through it: parsed modules, compilers, option sets, resource
	// lists and returned strings. This one release therefore ends them all, and nothing obtained
	// from the context may be used afterwards.
	void spvc_context_destroy(spvc_context context)
	{
		VELKOR_LAZY_RELEASE(lazy::SPIRVCrossLibrary, spvc_context_destroy, context);
	}

	// Void, hence the empty fallback; while the library is closed the callback is dropped
	// silently.
	void spvc_context_set_error_callback(spvc_context context, spvc_error_callback cb, void* userdata)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_context_set_error_callback, , context, cb, userdata);
	}

	// word_count is in 32-bit words, not bytes: a module of 400 bytes has 100 words.
	spvc_result spvc_context_parse_spirv(
		spvc_context context, const SpvId* spirv, size_t word_count, spvc_parsed_ir* parsed_ir)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_context_parse_spirv, SPVC_ERROR_INVALID_ARGUMENT, context,
			spirv, word_count, parsed_ir);
	}

	// The capture mode decides what happens to parsed_ir: copied, it can serve for another
	// compiler; with ownership taken, it must not be used again.
	spvc_result spvc_context_create_compiler(spvc_context context, spvc_backend backend, spvc_parsed_ir parsed_ir,
		spvc_capture_mode mode, spvc_compiler* compiler)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_context_create_compiler, SPVC_ERROR_INVALID_ARGUMENT,
			context, backend, parsed_ir, mode, compiler);
	}

	// Gives an option set that has no effect until spvc_compiler_install_compiler_options hands it
	// back to the compiler, so the setters below come between the two calls.
	spvc_result spvc_compiler_create_compiler_options(spvc_compiler compiler, spvc_compiler_options* options)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_compiler_create_compiler_options,
			SPVC_ERROR_INVALID_ARGUMENT, compiler, options);
	}

	spvc_result spvc_compiler_options_set_bool(
		spvc_compiler_options options, spvc_compiler_option option, spvc_bool value)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_compiler_options_set_bool, SPVC_ERROR_INVALID_ARGUMENT,
			options, option, value);
	}

	spvc_result spvc_compiler_options_set_uint(
		spvc_compiler_options options, spvc_compiler_option option, unsigned value)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_compiler_options_set_uint, SPVC_ERROR_INVALID_ARGUMENT,
			options, option, value);
	}

	// Has to run before spvc_compiler_compile for the options to count.
	spvc_result spvc_compiler_install_compiler_options(spvc_compiler compiler, spvc_compiler_options options)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_compiler_install_compiler_options,
			SPVC_ERROR_INVALID_ARGUMENT, compiler, options);
	}

	// The source text belongs to the context, so it must be copied if it is needed after
	// spvc_context_destroy. On the fallback path *source is not written.
	spvc_result spvc_compiler_compile(spvc_compiler compiler, const char** source)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_compiler_compile, SPVC_ERROR_INVALID_ARGUMENT, compiler,
			source);
	}

	// Changes how the block is declared in the generated source, so it belongs before the compile.
	spvc_result spvc_compiler_flatten_buffer_block(spvc_compiler compiler, spvc_variable_id id)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_compiler_flatten_buffer_block, SPVC_ERROR_INVALID_ARGUMENT,
			compiler, id);
	}

	spvc_result spvc_compiler_create_shader_resources(spvc_compiler compiler, spvc_resources* resources)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_compiler_create_shader_resources,
			SPVC_ERROR_INVALID_ARGUMENT, compiler, resources);
	}

	// The list is owned by the context and is not freed by the caller. On the fallback path
	// neither the pointer nor the size is written.
	spvc_result spvc_resources_get_resource_list_for_type(spvc_resources resources, spvc_resource_type type,
		const spvc_reflected_resource** resource_list, size_t* resource_size)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_resources_get_resource_list_for_type,
			SPVC_ERROR_INVALID_ARGUMENT, resources, type, resource_list, resource_size);
	}

	spvc_result spvc_resources_get_builtin_resource_list_for_type(spvc_resources resources,
		spvc_builtin_resource_type type, const spvc_reflected_builtin_resource** resource_list, size_t* resource_size)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_resources_get_builtin_resource_list_for_type,
			SPVC_ERROR_INVALID_ARGUMENT, resources, type, resource_list, resource_size);
	}

	// Renames an id for the generated source, so it too must come before the compile.
	void spvc_compiler_set_name(spvc_compiler compiler, SpvId id, const char* argument)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_compiler_set_name, , compiler, id, argument);
	}

	// The fallback is a string literal and not null, so the result can be read as a string without
	// a null test.
	const char* spvc_compiler_get_name(spvc_compiler compiler, SpvId id)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_compiler_get_name, "", compiler, id);
	}

	spvc_bool spvc_compiler_has_decoration(spvc_compiler compiler, SpvId id, SpvDecoration decoration)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_compiler_has_decoration, SPVC_FALSE, compiler, id,
			decoration);
	}

	// 0 can also be a decoration's real value, as with binding 0, so spvc_compiler_has_decoration
	// is what tells a missing decoration from a zero one.
	unsigned spvc_compiler_get_decoration(spvc_compiler compiler, SpvId id, SpvDecoration decoration)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_compiler_get_decoration, 0u, compiler, id, decoration);
	}

	const char* spvc_compiler_get_decoration_string(spvc_compiler compiler, SpvId id, SpvDecoration decoration)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_compiler_get_decoration_string, "", compiler, id,
			decoration);
	}

	// The handle feeds the spvc_type queries below. When this falls back to null for want of the
	// library, those queries fall back too and never look at the handle.
	spvc_type spvc_compiler_get_type_handle(spvc_compiler compiler, spvc_type_id id)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_compiler_get_type_handle, nullptr, compiler, id);
	}

	spvc_basetype spvc_type_get_basetype(spvc_type type)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_type_get_basetype, SPVC_BASETYPE_UNKNOWN, type);
	}

	// A scalar has vector size 1, so the fallback 0 matches no real type.
	unsigned spvc_type_get_vector_size(spvc_type type)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_type_get_vector_size, 0u, type);
	}

	// Scalars and vectors count as one column; only matrices have more, so 0 is again no real
	// answer.
	unsigned spvc_type_get_columns(spvc_type type)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_type_get_columns, 0u, type);
	}

	// Here 0 is an ordinary answer, meaning that the type is not an array.
	unsigned spvc_type_get_num_array_dimensions(spvc_type type)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_type_get_num_array_dimensions, 0u, type);
	}

	spvc_result spvc_compiler_get_declared_struct_size(spvc_compiler compiler, spvc_type struct_type, size_t* size)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_compiler_get_declared_struct_size,
			SPVC_ERROR_INVALID_ARGUMENT, compiler, struct_type, size);
	}

	// Must be called before spvc_compiler_build_combined_image_samplers, because it supplies the
	// sampler for images that the shader reads without one.
	spvc_result spvc_compiler_build_dummy_sampler_for_combined_images(spvc_compiler compiler, spvc_variable_id* id)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_compiler_build_dummy_sampler_for_combined_images,
			SPVC_ERROR_INVALID_ARGUMENT, compiler, id);
	}

	// Pairs the separate images and samplers; spvc_compiler_get_combined_image_samplers has pairs
	// to report only after this.
	spvc_result spvc_compiler_build_combined_image_samplers(spvc_compiler compiler)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_compiler_build_combined_image_samplers,
			SPVC_ERROR_INVALID_ARGUMENT, compiler);
	}

	spvc_result spvc_compiler_get_combined_image_samplers(
		spvc_compiler compiler, const spvc_combined_image_sampler** samplers, size_t* num_samplers)
	{
		VELKOR_LAZY_FORWARD(lazy::SPIRVCrossLibrary, spvc_compiler_get_combined_image_samplers,
			SPVC_ERROR_INVALID_ARGUMENT, compiler, samplers, num_samplers);
	}
}
