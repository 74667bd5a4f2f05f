#version 410

// Linear colour to sRGB: the transfer function on red, green and blue; alpha becomes 1.

layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;

layout(location = 0) out vec4 FragColor;

uniform sampler2D Texture0;

float ToSRGB(float x)
{
	return (x < 0.0031308) ? (12.92 * x) : (1.055 * pow(x, 1.0 / 2.4) - 0.055);
}

void main()
{
	vec4 t = texture(Texture0, UV);
	FragColor = vec4(ToSRGB(t.r), ToSRGB(t.g), ToSRGB(t.b), 1.0);
}
