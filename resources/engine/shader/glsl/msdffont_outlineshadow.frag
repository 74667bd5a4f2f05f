#version 410

// Multi-channel distance-field glyphs (distance = median of red, green and blue) with an outline and the outlined shape's drop shadow, taken at the outline threshold.

layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;

layout(location = 0) out vec4 FragColor;

uniform sampler2D Texture0;

layout(std140) uniform PSConstants2D
{
	vec4 g_colorAdd;
	vec4 g_sdfParam;
	vec4 g_sdfOutlineColor;
	vec4 g_sdfShadowColor;
	vec4 g_internal;
};

float Median(vec3 s)
{
	return max(min(s.r, s.g), min(max(s.r, s.g), s.b));
}

// Distance units per screen pixel: the glyphs carry a distance range of 4 texels.
float ScreenRange()
{
	vec2 size = vec2(textureSize(Texture0, 0));
	return dot(4.0 / size, 0.5 / max(fwidth(UV), vec2(1e-6)));
}

float Coverage(float e, float range)
{
	return clamp(e * range + 0.5, 0.0, 1.0);
}

void main()
{
	float range = ScreenRange();
	float d = Median(texture(Texture0, UV).rgb);
	float d2 = Median(texture(Texture0, UV - g_sdfParam.zw / vec2(textureSize(Texture0, 0))).rgb);
	float text = Coverage(d - g_sdfParam.x, range);
	float outline = Coverage(d - g_sdfParam.y, range);
	float base = outline - text;
	vec3 textRGB = mix(g_sdfOutlineColor.rgb, Color.rgb, text);
	float textAlpha = base * g_sdfOutlineColor.a + text * Color.a;
	float shadow = Coverage(d2 - g_sdfParam.y, range);
	float sBase = shadow * (1.0 - textAlpha);
	vec3 rgb = (textAlpha == 0.0) ? g_sdfShadowColor.rgb : mix(textRGB, g_sdfShadowColor.rgb, sBase);
	float alpha = sBase * g_sdfShadowColor.a + textAlpha;
	FragColor = vec4(rgb, alpha) + g_colorAdd;
}
