// FFmpeg, for video files and compressed sound files: each of its libraries is opened with the first call into it.
// While a library cannot be opened, allocations give null and the other calls an error, which the callers' failure
// paths already handle.
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/display.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}
#include <cerrno>
#include "engine/core/lazy/LazyLibraries.hpp"

namespace lazy = vlk::detail::lazy;

// These definitions carry FFmpeg's own names and C linkage, so the engine's calls bind to them
// without any change at the call site. Each signature must match the included header, since the
// compiler rejects a conflicting declaration of a C function. The third argument of the forwarding
// macro is the value for a library that cannot be opened, and it has to fit what the callers of
// that function test for.
extern "C"
{
	// libavutil

	int av_channel_layout_check(const AVChannelLayout* layout)
	{
		// This check answers with a truth value, not an error code: 0 means an invalid layout. A
		// negative error would be non-zero and pass as valid.
		VELKOR_LAZY_FORWARD(lazy::AVUtilLibrary, av_channel_layout_check, 0, layout);
	}

	int av_channel_layout_compare(const AVChannelLayout* a, const AVChannelLayout* b)
	{
		// Here 0 means equal and 1 means different, so the fallback has to be negative to be
		// neither answer.
		VELKOR_LAZY_FORWARD(lazy::AVUtilLibrary, av_channel_layout_compare, AVERROR(ENOSYS), a, b);
	}

	int av_channel_layout_copy(AVChannelLayout* destination, const AVChannelLayout* source)
	{
		VELKOR_LAZY_FORWARD(lazy::AVUtilLibrary, av_channel_layout_copy, AVERROR(ENOSYS), destination, source);
	}

	void av_channel_layout_default(AVChannelLayout* layout, int channels)
	{
		// The function returns nothing, so the fallback is left empty. Its comma must stay, or
		// layout would move into the fallback's place.
		VELKOR_LAZY_FORWARD(lazy::AVUtilLibrary, av_channel_layout_default, , layout, channels);
	}

	void av_channel_layout_uninit(AVChannelLayout* layout)
	{
		VELKOR_LAZY_RELEASE(lazy::AVUtilLibrary, av_channel_layout_uninit, layout);
	}

	void av_dict_free(AVDictionary** dictionary)
	{
		VELKOR_LAZY_RELEASE(lazy::AVUtilLibrary, av_dict_free, dictionary);
	}

	int av_dict_set(AVDictionary** dictionary, const char* key, const char* value, int flags)
	{
		VELKOR_LAZY_FORWARD(lazy::AVUtilLibrary, av_dict_set, AVERROR(ENOSYS), dictionary, key, value, flags);
	}

	double av_display_rotation_get(const int32_t matrix[9])
	{
		// 0.0 reads as an upright picture, so a caller needs no extra case for it. FFmpeg itself
		// gives NaN for a singular matrix.
		VELKOR_LAZY_FORWARD(lazy::AVUtilLibrary, av_display_rotation_get, 0.0, matrix);
	}

	AVFrame* av_frame_alloc(void)
	{
		VELKOR_LAZY_FORWARD(lazy::AVUtilLibrary, av_frame_alloc, nullptr);
	}

	void av_frame_free(AVFrame** frame)
	{
		VELKOR_LAZY_RELEASE(lazy::AVUtilLibrary, av_frame_free, frame);
	}

	int av_frame_get_buffer(AVFrame* frame, int align)
	{
		VELKOR_LAZY_FORWARD(lazy::AVUtilLibrary, av_frame_get_buffer, AVERROR(ENOSYS), frame, align);
	}

	void av_frame_unref(AVFrame* frame)
	{
		VELKOR_LAZY_RELEASE(lazy::AVUtilLibrary, av_frame_unref, frame);
	}

	void av_free(void* pointer)
	{
		// Takes the pointer by value, so the caller's variable still holds the old address
		// afterwards; av_freep clears it as well.
		VELKOR_LAZY_RELEASE(lazy::AVUtilLibrary, av_free, pointer);
	}

	void av_freep(void* pointer)
	{
		// The argument is the address of the pointer variable, though its type is void*. The
		// compiler therefore accepts the pointer itself by mistake, which would free the wrong
		// thing.
		VELKOR_LAZY_RELEASE(lazy::AVUtilLibrary, av_freep, pointer);
	}

	int av_log_format_line2(
		void* context, int level, const char* format, va_list arguments, char* line, int size, int* printPrefix)
	{
		// The va_list is handed on as it is, which works because this variant takes one instead of
		// variable arguments. The normal result is a character count, so only a negative value
		// shows failure.
		VELKOR_LAZY_FORWARD(lazy::AVUtilLibrary, av_log_format_line2, AVERROR(ENOSYS), context, level, format,
			arguments, line, size, printPrefix);
	}

	void av_log_set_callback(void (*callback)(void*, int, const char*, va_list))
	{
		// Setting the callback is itself a call into libavutil, so log set-up can be what opens
		// the library.
		VELKOR_LAZY_FORWARD(lazy::AVUtilLibrary, av_log_set_callback, , callback);
	}

	void av_log_set_level(int level)
	{
		VELKOR_LAZY_FORWARD(lazy::AVUtilLibrary, av_log_set_level, , level);
	}

	void* av_malloc(size_t size)
	{
		VELKOR_LAZY_FORWARD(lazy::AVUtilLibrary, av_malloc, nullptr, size);
	}

	void av_max_alloc(size_t size)
	{
		VELKOR_LAZY_FORWARD(lazy::AVUtilLibrary, av_max_alloc, , size);
	}

	int av_opt_set_double(void* object, const char* name, double value, int flags)
	{
		VELKOR_LAZY_FORWARD(lazy::AVUtilLibrary, av_opt_set_double, AVERROR(ENOSYS), object, name, value, flags);
	}

	int64_t av_rescale_q(int64_t value, AVRational from, AVRational to)
	{
		// The function has no error value, so a caller cannot tell the fallback from a real zero.
		// Normally 90000 in units of 1/90000 becomes 1000 in units of 1/1000.
		VELKOR_LAZY_FORWARD(lazy::AVUtilLibrary, av_rescale_q, 0, value, from, to);
	}

	char* av_strdup(const char* text)
	{
		VELKOR_LAZY_FORWARD(lazy::AVUtilLibrary, av_strdup, nullptr, text);
	}

	// libavcodec

	AVPacket* av_packet_alloc(void)
	{
		VELKOR_LAZY_FORWARD(lazy::AVCodecLibrary, av_packet_alloc, nullptr);
	}

	void av_packet_free(AVPacket** packet)
	{
		VELKOR_LAZY_RELEASE(lazy::AVCodecLibrary, av_packet_free, packet);
	}

	uint8_t* av_packet_get_side_data(const AVPacket* packet, enum AVPacketSideDataType type, size_t* size)
	{
		// Null is also the answer for a packet without side data of this type, so callers need
		// only one test.
		VELKOR_LAZY_FORWARD(lazy::AVCodecLibrary, av_packet_get_side_data, nullptr, packet, type, size);
	}

	void av_packet_unref(AVPacket* packet)
	{
		VELKOR_LAZY_RELEASE(lazy::AVCodecLibrary, av_packet_unref, packet);
	}

	AVCodecContext* avcodec_alloc_context3(const AVCodec* codec)
	{
		VELKOR_LAZY_FORWARD(lazy::AVCodecLibrary, avcodec_alloc_context3, nullptr, codec);
	}

	const AVCodec* avcodec_find_decoder(enum AVCodecID id)
	{
		// Null is also what an ID without a decoder gives, so a missing library looks like an
		// unsupported codec.
		VELKOR_LAZY_FORWARD(lazy::AVCodecLibrary, avcodec_find_decoder, nullptr, id);
	}

	void avcodec_flush_buffers(AVCodecContext* context)
	{
		// Flushing frees no context, yet it uses the same form as the freeing calls. It has no
		// result to replace, and the context it needs comes from avcodec_alloc_context3 in the
		// same library.
		VELKOR_LAZY_RELEASE(lazy::AVCodecLibrary, avcodec_flush_buffers, context);
	}

	void avcodec_free_context(AVCodecContext** context)
	{
		VELKOR_LAZY_RELEASE(lazy::AVCodecLibrary, avcodec_free_context, context);
	}

	int avcodec_open2(AVCodecContext* context, const AVCodec* codec, AVDictionary** options)
	{
		VELKOR_LAZY_FORWARD(lazy::AVCodecLibrary, avcodec_open2, AVERROR(ENOSYS), context, codec, options);
	}

	int avcodec_parameters_to_context(AVCodecContext* context, const AVCodecParameters* parameters)
	{
		VELKOR_LAZY_FORWARD(lazy::AVCodecLibrary, avcodec_parameters_to_context, AVERROR(ENOSYS), context, parameters);
	}

	int avcodec_receive_frame(AVCodecContext* context, AVFrame* frame)
	{
		// ENOSYS must stay distinct from EAGAIN and AVERROR_EOF. A decoding loop takes those two
		// as "send more input" and "finished", not as failures.
		VELKOR_LAZY_FORWARD(lazy::AVCodecLibrary, avcodec_receive_frame, AVERROR(ENOSYS), context, frame);
	}

	int avcodec_send_packet(AVCodecContext* context, const AVPacket* packet)
	{
		VELKOR_LAZY_FORWARD(lazy::AVCodecLibrary, avcodec_send_packet, AVERROR(ENOSYS), context, packet);
	}

	// libavformat

	int av_find_best_stream(
		AVFormatContext* context, enum AVMediaType type, int wanted, int related, const AVCodec** decoder, int flags)
	{
		// A good result is a stream index from 0 up. This error is the one FFmpeg gives for a file
		// without a stream of the wanted type, so callers see that familiar case.
		VELKOR_LAZY_FORWARD(lazy::AVFormatLibrary, av_find_best_stream, AVERROR_STREAM_NOT_FOUND, context, type, wanted,
			related, decoder, flags);
	}

	const AVInputFormat* av_find_input_format(const char* name)
	{
		VELKOR_LAZY_FORWARD(lazy::AVFormatLibrary, av_find_input_format, nullptr, name);
	}

	AVRational av_guess_frame_rate(AVFormatContext* context, AVStream* stream, AVFrame* frame)
	{
		// The parentheses around the fallback are needed: the preprocessor does not group by
		// braces, so the comma in { 0, 1 } would split it into two macro arguments. A rate of 0/1
		// is FFmpeg's own answer for an unknown frame rate.
		VELKOR_LAZY_FORWARD(lazy::AVFormatLibrary, av_guess_frame_rate, (AVRational{ 0, 1 }), context, stream, frame);
	}

	int av_read_frame(AVFormatContext* context, AVPacket* packet)
	{
		// The end of the file is also reported as a negative value, AVERROR_EOF, so a caller that
		// tells the two apart sees this one as an error.
		VELKOR_LAZY_FORWARD(lazy::AVFormatLibrary, av_read_frame, AVERROR(ENOSYS), context, packet);
	}

	int av_seek_frame(AVFormatContext* context, int stream, int64_t timestamp, int flags)
	{
		VELKOR_LAZY_FORWARD(lazy::AVFormatLibrary, av_seek_frame, AVERROR(ENOSYS), context, stream, timestamp, flags);
	}

	uint8_t* av_stream_get_side_data(const AVStream* stream, enum AVPacketSideDataType type, size_t* size)
	{
		VELKOR_LAZY_FORWARD(lazy::AVFormatLibrary, av_stream_get_side_data, nullptr, stream, type, size);
	}

	AVFormatContext* avformat_alloc_context(void)
	{
		VELKOR_LAZY_FORWARD(lazy::AVFormatLibrary, avformat_alloc_context, nullptr);
	}

	void avformat_close_input(AVFormatContext** context)
	{
		VELKOR_LAZY_RELEASE(lazy::AVFormatLibrary, avformat_close_input, context);
	}

	int avformat_find_stream_info(AVFormatContext* context, AVDictionary** options)
	{
		VELKOR_LAZY_FORWARD(lazy::AVFormatLibrary, avformat_find_stream_info, AVERROR(ENOSYS), context, options);
	}

	int avformat_open_input(
		AVFormatContext** context, const char* url, const AVInputFormat* format, AVDictionary** options)
	{
		VELKOR_LAZY_FORWARD(lazy::AVFormatLibrary, avformat_open_input, AVERROR(ENOSYS), context, url, format, options);
	}

	AVIOContext* avio_alloc_context(unsigned char* buffer, int size, int writable, void* opaque,
		int (*read)(void* opaque, uint8_t* buffer, int size), int (*write)(void* opaque, uint8_t* buffer, int size),
		int64_t (*seek)(void* opaque, int64_t offset, int whence))
	{
		// With a null result the buffer has not been taken over and still belongs to the caller.
		VELKOR_LAZY_FORWARD(
			lazy::AVFormatLibrary, avio_alloc_context, nullptr, buffer, size, writable, opaque, read, write, seek);
	}

	void avio_context_free(AVIOContext** context)
	{
		// Frees the context but not its I/O buffer, which the caller has to free separately and
		// before this call, while the context still points to it.
		VELKOR_LAZY_RELEASE(lazy::AVFormatLibrary, avio_context_free, context);
	}

	// libswresample

	int swr_alloc_set_opts2(struct SwrContext** context, AVChannelLayout* outLayout, enum AVSampleFormat outFormat,
		int outRate, AVChannelLayout* inLayout, enum AVSampleFormat inFormat, int inRate, int logOffset,
		void* logContext)
	{
		// Although it allocates, this call returns a status and hands the object back through
		// context, so its fallback is an error code and not null.
		VELKOR_LAZY_FORWARD(lazy::SwResampleLibrary, swr_alloc_set_opts2, AVERROR(ENOSYS), context, outLayout,
			outFormat, outRate, inLayout, inFormat, inRate, logOffset, logContext);
	}

	int swr_convert(struct SwrContext* context, uint8_t** out, int outCount, const uint8_t** in, int inCount)
	{
		// The result is the number of samples written per channel, and 0 is a valid count. Only a
		// negative value marks failure.
		VELKOR_LAZY_FORWARD(lazy::SwResampleLibrary, swr_convert, AVERROR(ENOSYS), context, out, outCount, in, inCount);
	}

	void swr_free(struct SwrContext** context)
	{
		VELKOR_LAZY_RELEASE(lazy::SwResampleLibrary, swr_free, context);
	}

	int swr_get_out_samples(struct SwrContext* context, int inSamples)
	{
		// The result is usually used to size a buffer, so its sign must be tested before it is
		// multiplied or converted to an unsigned type.
		VELKOR_LAZY_FORWARD(lazy::SwResampleLibrary, swr_get_out_samples, AVERROR(ENOSYS), context, inSamples);
	}

	int swr_init(struct SwrContext* context)
	{
		VELKOR_LAZY_FORWARD(lazy::SwResampleLibrary, swr_init, AVERROR(ENOSYS), context);
	}

	// libswscale

	void sws_freeContext(struct SwsContext* context)
	{
		// Takes the context by value, unlike swr_free, so the caller's pointer is not cleared.
		VELKOR_LAZY_RELEASE(lazy::SwScaleLibrary, sws_freeContext, context);
	}

	struct SwsContext* sws_getCachedContext(struct SwsContext* context, int sourceWidth, int sourceHeight,
		enum AVPixelFormat sourceFormat, int width, int height, enum AVPixelFormat format, int flags,
		SwsFilter* sourceFilter, SwsFilter* filter, const double* parameters)
	{
		// The context passed in may be reused, or freed and replaced, so the caller must store the
		// result over its old pointer and not use the old one again.
		VELKOR_LAZY_FORWARD(lazy::SwScaleLibrary, sws_getCachedContext, nullptr, context, sourceWidth, sourceHeight,
			sourceFormat, width, height, format, flags, sourceFilter, filter, parameters);
	}

	int sws_scale(struct SwsContext* context, const uint8_t* const source[], const int sourceStride[], int sliceY,
		int sliceHeight, uint8_t* const destination[], const int destinationStride[])
	{
		// The normal result is the height of the output slice, so callers should test for a
		// negative value and not for non-zero.
		VELKOR_LAZY_FORWARD(lazy::SwScaleLibrary, sws_scale, AVERROR(ENOSYS), context, source, sourceStride, sliceY,
			sliceHeight, destination, destinationStride);
	}
}
