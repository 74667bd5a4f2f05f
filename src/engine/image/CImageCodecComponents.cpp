/*
 * Implements the engine's image decoding and encoding components as thin fronts, each over its own
 * codec registry. init passes the registry to the routine that registers the default codecs; the
 * other methods hand their arguments on unchanged and return the registry's answer. Choosing a
 * codec and handling failure are therefore decided in the registry, not here.
 */
#include "engine/fs/ByteBuffer.hpp"
#include "engine/image/CImageDecoder.hpp"
#include "engine/image/CImageEncoder.hpp"
#include "engine/image/Image.hpp"

namespace vlk
{
	void CImageDecoder::init()
	{
		detail::RegisterDefaultImageDecoders(m_decoders);
	}

	Optional<ImageInfo> CImageDecoder::getImageInfo(
		IReader& reader, const StringView path, const ImageFormat format) const
	{
		return m_decoders.getImageInfo(reader, path, format);
	}

	Image CImageDecoder::decode(IReader& reader, const StringView path, const ImageFormat format) const
	{
		return m_decoders.decode(reader, path, format);
	}

	Grid<uint16> CImageDecoder::decodeGrey16(IReader& reader, const StringView path, const ImageFormat format) const
	{
		return m_decoders.decodeGrey16(reader, path, format);
	}

	// The caller's own pointer is passed on by reference, so it is the registry that decides
	// whether to take the decoder out of it.
	bool CImageDecoder::add(std::unique_ptr<IImageDecoder>& decoder)
	{
		return m_decoders.add(decoder);
	}

	void CImageDecoder::remove(const StringView name)
	{
		m_decoders.remove(name);
	}

	const IVelkorImageDecoder::DecoderList& CImageDecoder::enumDecoder() const
	{
		return m_decoders.decoders();
	}

	void CImageEncoder::init()
	{
		detail::RegisterDefaultImageEncoders(m_encoders);
	}

	String CImageEncoder::encoderNameFromExtension(const StringView extension) const
	{
		return m_encoders.encoderNameFromExtension(extension);
	}

	bool CImageEncoder::save(const Image& image, const StringView encoderName, const StringView path) const
	{
		return m_encoders.save(image, encoderName, path);
	}

	ByteBuffer CImageEncoder::encode(const Image& image, const StringView encoderName) const
	{
		return m_encoders.encode(image, encoderName);
	}

	// Unlike the overload that returns a buffer, this one sends the output to the caller's writer
	// and reports the outcome as a bool.
	bool CImageEncoder::encode(const Image& image, const StringView encoderName, IWriter& writer) const
	{
		return m_encoders.encode(image, encoderName, writer);
	}

	bool CImageEncoder::add(std::unique_ptr<IImageEncoder>& encoder)
	{
		return m_encoders.add(encoder);
	}

	void CImageEncoder::remove(const StringView name)
	{
		m_encoders.remove(name);
	}

	const IVelkorImageEncoder::EncoderList& CImageEncoder::enumEncoder() const
	{
		return m_encoders.encoders();
	}
}
