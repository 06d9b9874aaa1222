"""Pictures of the screen and of the game's bitmaps, as Pillow RGB images behind the few questions
the tests ask of them."""

from PIL import Image, ImageChops

from kye2e.checks import Failure


class Picture:
    """width x height pixels of (red, green, blue)."""

    def __init__(self, image):
        self.image = image if image.mode == "RGB" else image.convert("RGB")

    @classmethod
    def from_bgrx(cls, width, height, data):
        """A picture from the X server's 32-bit pixels, blue first."""
        return cls(Image.frombuffer("RGB", (width, height), data, "raw", "BGRX", 0, 1))

    @classmethod
    def filled(cls, width, height, colour):
        return cls(Image.new("RGB", (width, height), tuple(colour)))

    @property
    def width(self):
        return self.image.width

    @property
    def height(self):
        return self.image.height

    def pixel(self, x, y):
        return self.image.getpixel((x, y))

    def crop(self, x, y, width, height):
        return Picture(self.image.crop((x, y, x + width, y + height)))

    def row(self, y):
        return list(self.crop(0, y, self.width, 1).image.getdata())

    def enlarged(self, factor):
        """Each pixel as a factor x factor block, as a dense screen shows it."""
        return Picture(self.image.resize((self.width * factor, self.height * factor), Image.Resampling.NEAREST))

    def masked(self, box, colour=(0, 0, 0)):
        """A copy with the rectangle (left, top, width, height) painted in one colour."""
        left, top, width, height = box
        image = self.image.copy()
        image.paste(tuple(colour), (left, top, left + width, top + height))
        return Picture(image)

    def __eq__(self, other):
        return self.image.size == other.image.size and self.image.tobytes() == other.image.tobytes()

    def differences(self, other):
        """The number of pixels that differ and their bounding box (left, top, right, bottom), right
        and bottom exclusive; (0, None) when the pictures are equal."""
        assert self.image.size == other.image.size
        # The largest difference of the three channels: not 0 where the pixels differ.
        channels = ImageChops.difference(self.image, other.image).split()
        changed = ImageChops.lighter(ImageChops.lighter(channels[0], channels[1]), channels[2])
        count = self.width * self.height - changed.histogram()[0]
        return count, changed.getbbox() if count else None

    def colours(self):
        """The set of colours the picture holds."""
        return {colour for _, colour in self.image.getcolors(self.width * self.height)}

    def count(self, colour):
        """How many pixels have exactly this colour."""
        return next((n for n, c in self.image.getcolors(self.width * self.height) if c == tuple(colour)), 0)

    def save_png(self, path):
        self.image.save(path, "PNG")


def read_picture(path):
    """A picture file (PNG, BMP, ...) as a Picture; Failure when it is no picture Pillow reads."""
    try:
        with Image.open(path) as image:
            return Picture(image.convert("RGB"))
    except (OSError, ValueError) as error:
        raise Failure(f"{path}: not a picture: {error}")
