public class Main {
    static int name() {
        return "Вася";
    }

    public static void main(String[] args) {
        System.out.println(name());
    }
}
